/*
 * Turns a model's parts into flat side-view polygons scaled to a target box. A first pass projects
 * the eight corners of each turned part, hulls them and grows bounds shared by the whole model.
 * Only then can a second pass apply one common scale and offset, which keeps the parts in place
 * relative to each other.
 */
#include "app/render/ModelOutline.h"

#include <algorithm>
#include <limits>

namespace {

// Positive when o, a, b turn counter-clockwise with y up, zero when they lie on one line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain: the hull of a few points, counter-clockwise, with no repeats.
std::vector<Vector2> Hull(std::vector<Vector2> p) {
  std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<Vector2> h(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // Starting t at k + 1 protects the finished lower chain from being popped by the upper one.
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The upper chain ends on the starting point again, so that last entry is dropped.
  h.resize(k - 1);
  return h;
}

}  // namespace

ModelOutline SideOutline(const std::vector<Primitive>& parts, float width, float height) {
  ModelOutline out;
  // Seen from the right: the model's z runs to the right and its y up (down on screen).
  std::vector<std::vector<Vector2>> side;
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = -minX, maxY = -minX;
  for (const Primitive& part : parts) {
    std::vector<Vector2> corners;
    const Vector3 half = part.size * 0.5f;
    for (int i = 0; i < 8; ++i) {
      const Vector3 local{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
      const Vector3 p = part.position + part.rotation * local;
      corners.push_back({p.z, -p.y});
      minX = std::min(minX, p.z), maxX = std::max(maxX, p.z);
      minY = std::min(minY, -p.y), maxY = std::max(maxY, -p.y);
    }
    side.push_back(Hull(std::move(corners)));
  }
  if (side.empty() || maxX <= minX || maxY <= minY || width <= 0 || height <= 0) return out;
  // A 2 by 1 model in a 100 by 40 box gets min(50, 40) = 40, is drawn 80 by 40 and starts at x =
  // 10.
  const float scale = std::min(width / (maxX - minX), height / (maxY - minY));
  const Vector2 offset{(width - (maxX - minX) * scale) / 2, (height - (maxY - minY) * scale) / 2};
  for (auto& polygon : side) {
    for (Vector2& v : polygon) v = {offset.x + (v.x - minX) * scale, offset.y + (v.y - minY) * scale};
    if (polygon.size() >= 3) out.polygons.push_back(std::move(polygon));
  }
  return out;
}
