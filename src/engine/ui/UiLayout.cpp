#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchOnly.h"

namespace {

// Canvas point p maps to offset + scale * p: the scale pulses of the parents, composed.
struct Placement {
  Vector2 scale{1, 1};
  Vector2 offset{0, 0};
  Vector2 Apply(Vector2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
};

UiRect Intersect(const UiRect& a, const UiRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void Walk(GameObject& g, const UiRect& parentLayout, const Placement& placed, const UiRect& clip,
          std::vector<UiItem>& out) {
  if (!g.activeSelf()) return;
  if (!TouchOnly::shown && LiveWidget<TouchOnly>(g)) return;
  const auto* rt = g.GetComponent<RectTransform>();
  if (!rt) {
    for (const auto& child : g.children()) Walk(*child, parentLayout, placed, clip, out);
    return;
  }
  const UiRect layout = LayoutIn(*rt, parentLayout);
  const Vector3 s = g.transform().localScale;
  const Vector2 pivot{layout.x + layout.width * rt->pivot.x, layout.y + layout.height * rt->pivot.y};
  // This widget scales about its pivot, and takes its children with it.
  Placement own;
  own.scale = {placed.scale.x * s.x, placed.scale.y * s.y};
  own.offset = {placed.offset.x + placed.scale.x * pivot.x * (1 - s.x),
                placed.offset.y + placed.scale.y * pivot.y * (1 - s.y)};
  const Vector2 a = own.Apply({layout.x, layout.y});
  const Vector2 b = own.Apply({layout.x + layout.width, layout.y + layout.height});
  UiItem item;
  item.object = &g;
  item.rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  item.clip = clip;
  item.scale = std::abs(own.scale.x);
  out.push_back(item);

  UiRect childClip = clip;
  if (const auto* view = g.GetComponent<ScrollRect>(); view && view->enabled()) childClip = Intersect(clip, item.rect);
  for (const auto& child : g.children()) Walk(*child, layout, own, childClip, out);
}

bool IsControl(const GameObject& g) {
  return LiveWidget<Button>(g) || LiveWidget<Toggle>(g) || LiveWidget<Slider>(g) || LiveWidget<Scrollbar>(g) ||
         LiveWidget<PointerHandler>(g);
}

// Whether the item covers the whole canvas (a panel stretched over the screen).
bool CoversCanvas(const UiItem& item) {
  const UiRect& r = item.rect;
  return r.x <= 0 && r.y <= 0 && r.x + r.width >= CanvasSize::width && r.y + r.height >= CanvasSize::height;
}

bool TakesPointer(const GameObject& g) {
  return IsControl(g) || LiveWidget<Image>(g) || LiveWidget<ScrollRect>(g);
}

// Points per side of the grid tried over a control's visible rectangle. Five rows of five, each
// in the middle of its cell, find a strip of a fifth of the control left uncovered: enough for
// a badge, a half-open panel or a cover that stops short of an edge.
constexpr int kReachGrid = 5;

}  // namespace

UiRect LayoutIn(const RectTransform& rt, const UiRect& parent) {
  const float ax0 = parent.x + parent.width * rt.anchorMin.x, ay0 = parent.y + parent.height * rt.anchorMin.y;
  const float ax1 = parent.x + parent.width * rt.anchorMax.x, ay1 = parent.y + parent.height * rt.anchorMax.y;
  const float w = (ax1 - ax0) + rt.sizeDelta.x, h = (ay1 - ay0) + rt.sizeDelta.y;
  const float px = ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x;
  const float py = ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y;
  return {px - w * rt.pivot.x, py - h * rt.pivot.y, w, h};
}

std::vector<UiItem> CollectUi(Engine& engine) {
  std::vector<UiItem> items;
  const UiRect canvas = CanvasSize::Rect();
  if (Scene* scene = engine.activeScene())
    for (const auto& root : scene->roots()) Walk(*root, canvas, {}, canvas, items);
  for (const auto& root : engine.dontDestroyScene().roots()) Walk(*root, canvas, {}, canvas, items);
  return items;
}

int HitTest(const std::vector<UiItem>& items, Vector2 p) {
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    const UiItem& item = items[static_cast<std::size_t>(i)];
    if (item.rect.Contains(p) && item.clip.Contains(p) && TakesPointer(*item.object)) return i;
  }
  return -1;
}

GameObject* ControlAt(const std::vector<UiItem>& items, Vector2 p) {
  const int hit = HitTest(items, p);
  if (hit < 0) return nullptr;
  for (GameObject* g = items[static_cast<std::size_t>(hit)].object; g; g = g->parent())
    if (IsControl(*g)) return g;
  return nullptr;
}

std::string WhyOutOfReach(const std::vector<UiItem>& items, const GameObject& control) {
  const std::string name = "'" + control.name + "'";
  const auto item = std::find_if(items.begin(), items.end(), [&](const UiItem& i) { return i.object == &control; });
  const UiRect shown = item == items.end() ? UiRect{} : Intersect(item->rect, item->clip);
  if (shown.width <= 0 || shown.height <= 0) return name + " is not on screen";
  for (int row = 0; row < kReachGrid; ++row)
    for (int column = 0; column < kReachGrid; ++column) {
      const Vector2 p{shown.x + shown.width * (static_cast<float>(column) + 0.5f) / kReachGrid,
                      shown.y + shown.height * (static_cast<float>(row) + 0.5f) / kReachGrid};
      if (ControlAt(items, p) == &control) return {};
    }
  // Name what a player sees at the middle of it: that is what their press would land on.
  const int top = HitTest(items, {shown.x + shown.width / 2, shown.y + shown.height / 2});
  if (top < 0) return name + " is not on screen";
  return name + " is covered by '" + items[static_cast<std::size_t>(top)].object->name + "'";
}

bool ModalShown(const std::vector<UiItem>& items) {
  // Drawing order lists an object's shown descendants right after it, so a cover's controls are
  // the run of items below it in the tree that follows it.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!CoversCanvas(items[i]) || !TakesPointer(*items[i].object)) continue;
    for (std::size_t j = i + 1; j < items.size() && items[j].object->IsSelfOrChildOf(items[i].object); ++j)
      if (IsControl(*items[j].object)) return true;
  }
  return false;
}
