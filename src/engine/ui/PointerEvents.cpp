#include "engine/ui/PointerEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EscapeButton.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

ScrollRect* ViewAround(GameObject* g) {
  for (; g; g = g->parent())
    if (auto* view = g->GetComponent<ScrollRect>(); view && view->enabled()) return view;
  return nullptr;
}

const UiItem* ItemOf(const std::vector<UiItem>& items, const GameObject* g) {
  for (const UiItem& item : items)
    if (item.object == g) return &item;
  return nullptr;
}

float Fraction(float x, float from, float span) { return span > 0 ? std::clamp((x - from) / span, 0.f, 1.f) : 0.f; }

}  // namespace

void PointerEvents::Refresh() { items_ = CollectUi(engine_); }

GameObject* PointerEvents::ControlAt(Vector2 p) const { return ::ControlAt(items_, p); }

void PointerEvents::Move(Vector2 p) {
  Input::SetMousePosition(p);
  hovered_ = Ref<GameObject>(ControlAt(p));
  if (!down_) return;
  const bool far = std::hypot(p.x - pressAt_.x, p.y - pressAt_.y) > kDragThreshold;
  if ((grip_ == Grip::Button || grip_ == Grip::Toggle || grip_ == Grip::None) && swipeView_.get() && far) {
    grip_ = Grip::Swipe;  // the press became a swipe of the view; the button under it is let go
    pressed_ = {};
  }
  if (grip_ == Grip::Button || grip_ == Grip::Toggle)
    pressed_ = Ref<GameObject>(hovered_.get() == held_.get() ? held_.get() : nullptr);
  if (grip_ == Grip::Slider || grip_ == Grip::Scrollbar || grip_ == Grip::Swipe) DragTo(p);
}

void PointerEvents::Press(Vector2 p) {
  Input::SetMousePosition(p);
  Input::SetMouseButton(0, true);
  down_ = true;
  pressAt_ = p;
  GameObject* control = ControlAt(p);
  held_ = Ref<GameObject>(control);
  hovered_ = held_;
  const int hit = HitTest(items_, p);
  ScrollRect* view = hit < 0 ? nullptr : ViewAround(items_[static_cast<std::size_t>(hit)].object);
  swipeView_ = Ref<GameObject>(view ? &view->gameObject() : nullptr);
  if (view && view->horizontalScrollbar)
    if (const auto* bar = view->horizontalScrollbar->GetComponent<Scrollbar>()) swipeStartValue_ = bar->value();

  grip_ = Grip::None;
  if (control) {
    if (LiveWidget<Button>(*control)) grip_ = Grip::Button;
    else if (LiveWidget<Toggle>(*control)) grip_ = Grip::Toggle;
    else if (LiveWidget<Slider>(*control)) grip_ = Grip::Slider;
    else if (LiveWidget<Scrollbar>(*control)) grip_ = Grip::Scrollbar;
  }
  pressed_ = (grip_ == Grip::Button || grip_ == Grip::Toggle) ? held_ : Ref<GameObject>{};
  if (grip_ == Grip::Slider || grip_ == Grip::Scrollbar) DragTo(p);
}

void PointerEvents::Release(Vector2 p) {
  if (!down_) return;
  Move(p);
  GameObject* held = held_.get();
  const bool over = held && ControlAt(p) == held;
  down_ = false;
  Input::SetMouseButton(0, false);
  const Grip grip = grip_;
  grip_ = Grip::None;
  pressed_ = held_ = swipeView_ = {};
  if (!over) return;
  if (grip == Grip::Button) Pointer::Click(*held);
  if (grip == Grip::Toggle)
    if (const auto* t = held->GetComponent<Toggle>()) Pointer::SetToggle(*held, !t->isOn());
}

void PointerEvents::Cancel() {
  hovered_ = {};
  if (!down_) return;
  down_ = false;
  Input::SetMouseButton(0, false);
  grip_ = Grip::None;
  pressed_ = held_ = swipeView_ = {};
}

void PointerEvents::DragTo(Vector2 p) {
  GameObject* held = held_.get();
  if (grip_ == Grip::Swipe) {
    GameObject* viewObject = swipeView_.get();
    const auto* view = viewObject ? viewObject->GetComponent<ScrollRect>() : nullptr;
    if (!view || !view->horizontalScrollbar) return;
    const float range = view->ScrollRange();
    if (range <= 0) return;
    Pointer::Scroll(*view->horizontalScrollbar, swipeStartValue_ - (p.x - pressAt_.x) / range);
    return;
  }
  const UiItem* item = held ? ItemOf(items_, held) : nullptr;
  if (!item) return;
  const UiRect& r = item->rect;
  if (grip_ == Grip::Slider) {
    const auto* s = held->GetComponent<Slider>();
    Pointer::Slide(*held, s->minValue + Fraction(p.x, r.x, r.width) * (s->maxValue - s->minValue));
  } else if (grip_ == Grip::Scrollbar) {
    const float handle = held->GetComponent<Scrollbar>()->size * r.width;
    Pointer::Scroll(*held, Fraction(p.x, r.x + handle / 2, r.width - handle));
  }
}

void PointerEvents::Wheel(Vector2 p, float steps) {
  Input::AddScroll({0, steps});
  const int hit = HitTest(items_, p);
  if (hit < 0) return;
  GameObject* g = items_[static_cast<std::size_t>(hit)].object;
  if (ScrollRect* view = ViewAround(g); view && view->horizontalScrollbar) {
    if (const auto* bar = view->horizontalScrollbar->GetComponent<Scrollbar>())
      Pointer::Scroll(*view->horizontalScrollbar, bar->value() - steps * view->wheelStep);
    return;
  }
  for (; g; g = g->parent())
    if (const auto* bar = g->GetComponent<Scrollbar>(); bar && bar->enabled()) {
      Pointer::Scroll(*g, bar->value() - steps * 0.1f);
      return;
    }
}

bool PointerEvents::Back() {
  // Only the top one is tried: a covered back button is as out of reach for the key as for a
  // finger, and a lower one would act on a screen the player cannot see.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (LiveWidget<EscapeButton>(*it->object) && it->object->activeInHierarchy())
      return Pointer::Click(*it->object, items_).empty();
  return false;
}
