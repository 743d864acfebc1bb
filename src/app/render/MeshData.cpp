#include "app/render/MeshData.h"

#include <array>
#include <cmath>

namespace {

using Kind = MeshShape::Kind;

constexpr int kRoundSegments = 24;  // round the axis of cylinders, spheres and capsules
constexpr int kSphereRings = 12;    // pole to pole

// Builds a mesh with its triangles wound the one way whatever order the caller names corners
// in: a triangle whose edges turn against its normals is flipped. The check looks at the shape
// as a capsule's ends would be pulled apart, so a capsule's side has area to judge by.
class Builder {
 public:
  std::uint16_t Vertex(Vector3 position, Vector3 normal, float cap = 0) {
    mesh_.vertices.push_back({position, normal.normalized(), cap});
    return static_cast<std::uint16_t>(mesh_.vertices.size() - 1);
  }
  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const auto at = [&](std::uint16_t i) {
      const MeshVertex& v = mesh_.vertices[i];
      return v.position + Vector3{0, v.cap * 0.5f, 0};
    };
    const Vector3 facing = Vector3::Cross(at(b) - at(a), at(c) - at(a));
    const Vector3 normals =
        mesh_.vertices[a].normal + mesh_.vertices[b].normal + mesh_.vertices[c].normal;
    if (Vector3::Dot(facing, normals) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A flat face from four corners in order round it.
  void Face(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    Quad(Vertex(a, normal), Vertex(b, normal), Vertex(c, normal), Vertex(d, normal));
  }
  MeshData Take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

Vector3 Round(int segment, float radius, float y) {
  const float a = 2 * Mathf::PI * static_cast<float>(segment) / kRoundSegments;
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

MeshData Box() {
  Builder b;
  constexpr float h = 0.5f;
  b.Face({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  b.Face({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  b.Face({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  b.Face({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  b.Face({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  b.Face({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  return b.Take();
}

// A wedge: flat underneath, full height at +z, the slope climbing from the bottom edge at −z.
MeshData Ramp() {
  Builder b;
  constexpr float h = 0.5f;
  b.Face({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  b.Face({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  b.Face({-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}, {0, 1, -1});
  for (float x : {-h, h}) {
    const Vector3 n{x > 0 ? 1.f : -1.f, 0, 0};
    b.Triangle(b.Vertex({x, -h, -h}, n), b.Vertex({x, -h, h}, n), b.Vertex({x, h, h}, n));
  }
  return b.Take();
}

MeshData Cylinder() {
  Builder b;
  constexpr float r = 0.5f, h = 0.5f;
  for (int s = 0; s < kRoundSegments; ++s) {
    const Vector3 a = Round(s, r, 0), c = Round(s + 1, r, 0);
    const Vector3 na{a.x, 0, a.z}, nc{c.x, 0, c.z};
    b.Quad(b.Vertex({a.x, -h, a.z}, na), b.Vertex({c.x, -h, c.z}, nc), b.Vertex({c.x, h, c.z}, nc),
           b.Vertex({a.x, h, a.z}, na));
    for (float y : {-h, h}) {
      const Vector3 n{0, y > 0 ? 1.f : -1.f, 0};
      b.Triangle(b.Vertex({0, y, 0}, n), b.Vertex({a.x, y, a.z}, n), b.Vertex({c.x, y, c.z}, n));
    }
  }
  return b.Take();
}

// Rings of a sphere of radius 0.5 from `fromRing` to `toRing` (0 is the top pole), each vertex
// marked with `cap`; returns the first vertex of each ring's run of kRoundSegments + 1.
void SphereBand(Builder& b, int fromRing, int toRing, float cap) {
  std::array<std::uint16_t, kRoundSegments + 1> previous{};
  for (int ring = fromRing; ring <= toRing; ++ring) {
    const float polar = Mathf::PI * static_cast<float>(ring) / kSphereRings;
    std::array<std::uint16_t, kRoundSegments + 1> current{};
    for (int s = 0; s <= kRoundSegments; ++s) {
      const Vector3 p = Round(s, 0.5f * std::sin(polar), 0.5f * std::cos(polar));
      current[s] = b.Vertex(p, p * 2.f, cap);
    }
    if (ring > fromRing)
      for (int s = 0; s < kRoundSegments; ++s) {
        if (ring - 1 == 0)
          b.Triangle(previous[s], current[s], current[s + 1]);
        else if (ring == kSphereRings)
          b.Triangle(previous[s], current[s + 1], previous[s + 1]);
        else
          b.Quad(previous[s], current[s], current[s + 1], previous[s + 1]);
      }
    previous = current;
  }
}

MeshData Sphere() {
  Builder b;
  SphereBand(b, 0, kSphereRings, 0);
  return b.Take();
}

MeshData Capsule() {
  Builder b;
  const std::uint16_t topStart = static_cast<std::uint16_t>(0);
  SphereBand(b, 0, kSphereRings / 2, 1);
  const std::uint16_t topEquator =
      static_cast<std::uint16_t>(topStart + (kSphereRings / 2) * (kRoundSegments + 1));
  const std::uint16_t bottomEquator =
      static_cast<std::uint16_t>((kSphereRings / 2 + 1) * (kRoundSegments + 1));
  SphereBand(b, kSphereRings / 2, kSphereRings, -1);
  // The side joins the two equators, which the vertex stage pulls apart.
  for (int s = 0; s < kRoundSegments; ++s)
    b.Quad(static_cast<std::uint16_t>(topEquator + s),
           static_cast<std::uint16_t>(topEquator + s + 1),
           static_cast<std::uint16_t>(bottomEquator + s + 1),
           static_cast<std::uint16_t>(bottomEquator + s));
  return b.Take();
}

}  // namespace

const MeshData& UnitMesh(MeshShape::Kind kind) {
  static const std::array<MeshData, kMeshKinds> meshes{Box(), Ramp(), Cylinder(), Sphere(),
                                                       Capsule()};
  return meshes[static_cast<std::size_t>(kind)];
}
