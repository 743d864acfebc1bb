#include "frontend/SwipeGuns.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Input.h"
#include "engine/ui/Scrollbar.h"

namespace {

constexpr float kEase = 0.1f;  // share of the remaining way covered each frame
constexpr float kCentredScale = 1.3f;
constexpr float kOtherScale = 0.9f;

// Thumbnails are flat, so depth is dropped rather than eased.
Vector3 EaseFlat(Vector3 from, float to) {
  return {from.x + (to - from.x) * kEase, from.y + (to - from.y) * kEase, 0.f};
}

}  // namespace

// The strip goes with its scene; nobody may reach it through Instance after that.
SwipeGuns::~SwipeGuns() {
  if (Instance == this) Instance = nullptr;
}

void SwipeGuns::Start() {
  Instance = this;
}

// One thumbnail has nothing to snap between: its point is 0 and the window around it empty.
float SwipeGuns::SnapPoint(std::size_t i, std::size_t n) {
  return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
}

void SwipeGuns::SettleOn(std::size_t child) {
  scroll_pos = SnapPoint(child, gameObject().children().size());
  const Scrollbar* bar = scrollbar ? scrollbar->GetComponent<Scrollbar>() : nullptr;
  settling_ = bar != nullptr;
  if (bar) settledBar_ = bar->value();
}

void SwipeGuns::Update() {
  // Rebuilt every frame so thumbnails added or removed by the scene are picked up at once.
  const auto& children = gameObject().children();
  const std::size_t n = children.size();
  const float distance = SnapPoint(1, n);
  pos.assign(n, 0.f);
  for (std::size_t i = 0; i < n; ++i) pos[i] = SnapPoint(i, n);

  const auto within = [&](std::size_t i) {
    return scroll_pos < pos[i] + distance / 2 && scroll_pos > pos[i] - distance / 2;
  };

  Scrollbar* bar = scrollbar ? scrollbar->GetComponent<Scrollbar>() : nullptr;
  // A held pointer or a turned wheel moves the strip by hand; the snap follows where it was left.
  if (Input::GetMouseButton(0) || Input::mouseScrollDelta().y != 0) {
    if (bar && !(settling_ && bar->value() == settledBar_)) {
      settling_ = false;
      scroll_pos = bar->value();
    }
  } else if (bar) {
    for (std::size_t i = 0; i < n; ++i)
      if (within(i)) bar->SetValue(bar->value() + (pos[i] - bar->value()) * kEase);
  }

  for (std::size_t i = 0; i < n; ++i) {
    if (!within(i)) continue;
    for (std::size_t j = 0; j < n; ++j) {
      Transform& t = children[j]->transform();
      t.localScale = EaseFlat(t.localScale, j == i ? kCentredScale : kOtherScale);
    }
  }
}

const FieldTable& SwipeGuns::Fields() {
  using C = SwipeGuns;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("scrollbar", &C::scrollbar)
      .Field("scroll_pos", &C::scroll_pos)
      .Field("pos", &C::pos)
      .Static("Instance", &C::Instance);
  return table;
}
