/*
 * Follows each pointer from press to release and turns it into calls on widgets. Down decides from
 * the widgets of the last Refresh what the press grips, and keeps that in a Hold; MoveHold and Up
 * then act on the grip, not on whatever lies under the pointer later. Mouse and fingers share this
 * path, differing in their id and in whether Input hears of them. Objects are kept as Refs and
 * looked up again at each step, since one may be gone by then.
 */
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

// The search starts at g itself and passes over disabled views, so the nearest enabled one wins.
ScrollRect* ViewAround(GameObject* g) {
  for (; g; g = g->parent())
    if (auto* view = g->GetComponent<ScrollRect>(); view && view->enabled()) return view;
  return nullptr;
}

// The result points into items, so it must not be kept past the next Refresh.
const UiItem* ItemOf(const std::vector<UiItem>& items, const GameObject* g) {
  for (const UiItem& item : items)
    if (item.object == g) return &item;
  return nullptr;
}

// A span of zero or less gives 0 instead of a division by zero, as when a scrollbar's handle fills
// its whole track.
float Fraction(float x, float from, float span) { return span > 0 ? std::clamp((x - from) / span, 0.f, 1.f) : 0.f; }

}  // namespace

void PointerEvents::Refresh() { items_ = CollectUi(engine_); }

GameObject* PointerEvents::ControlAt(Vector2 p) const { return ::ControlAt(items_, p); }

PointerHandler* PointerEvents::HandlerAt(Vector2 p) const {
  const int hit = HitTest(items_, p);
  if (hit < 0) return nullptr;
  // The outermost one: a stick's knob and arrows are the stick.
  PointerHandler* outermost = nullptr;
  for (GameObject* g = items_[static_cast<std::size_t>(hit)].object; g; g = g->parent())
    if (auto* h = g->GetComponent<PointerHandler>(); h && h->enabled()) outermost = h;
  return outermost;
}

const PointerEvents::Hold* PointerEvents::Find(long long pointer) const {
  for (const Hold& h : holds_)
    if (h.id == pointer) return &h;
  return nullptr;
}

PointerEvents::Hold* PointerEvents::Find(long long pointer) {
  return const_cast<Hold*>(static_cast<const PointerEvents*>(this)->Find(pointer));
}

// With several presses held, the one that went down earliest and is still over its control is
// reported.
GameObject* PointerEvents::pressed() const {
  for (const Hold& h : holds_)
    if (GameObject* g = h.pressed.get()) return g;
  return nullptr;
}

// ---- The mouse -------------------------------------------------------------------------------

void PointerEvents::Move(Vector2 p) {
  Input::SetMousePosition(p);
  hovered_ = Ref<GameObject>(ControlAt(p));
  if (Hold* h = Find(kMouse)) MoveHold(*h, p);
}

void PointerEvents::Press(Vector2 p) { Down(kMouse, true, p); }

void PointerEvents::Release(Vector2 p) { Up(kMouse, p); }

// ---- Fingers ---------------------------------------------------------------------------------

void PointerEvents::FingerDown(long long finger, Vector2 p) {
  const bool first = std::none_of(holds_.begin(), holds_.end(), [](const Hold& h) { return h.isMouse; });
  Down(finger, first, p);
}

void PointerEvents::FingerMove(long long finger, Vector2 p) {
  Hold* h = Find(finger);
  if (!h) return;
  if (h->isMouse) {
    Input::SetMousePosition(p);
    hovered_ = Ref<GameObject>(ControlAt(p));
  }
  MoveHold(*h, p);
}

void PointerEvents::FingerUp(long long finger, Vector2 p) { Up(finger, p); }

// ---- Any pointer -----------------------------------------------------------------------------

void PointerEvents::Down(long long pointer, bool isMouse, Vector2 p) {
  if (Find(pointer)) Up(pointer, p);  // a down without its up: the first press ends here
  Hold hold;
  hold.id = pointer;
  hold.isMouse = isMouse;
  hold.pressAt = hold.last = p;
  GameObject* control = ControlAt(p);
  if (isMouse) {
    Input::SetMousePosition(p);
    Input::SetMouseButton(0, true);
    hovered_ = Ref<GameObject>(control);
  }
  // Handlers are asked before ordinary controls, so a button that is part of an enabled handler
  // does not get the press.
  if (PointerHandler* handler = HandlerAt(p)) {
    hold.grip = Grip::Handler;
    hold.handler = Ref<PointerHandler>(handler);
    hold.pressed = Ref<GameObject>(&handler->gameObject());  // looks held for as long as it is
    // Stored before the handler is told, so that Tell updates the kept Hold and down() is already
    // true inside OnPointer.
    holds_.push_back(hold);
    Tell(holds_.back(), PointerEvent::Phase::Down, p);
    return;
  }
  hold.held = Ref<GameObject>(control);
  const int hit = HitTest(items_, p);
  ScrollRect* view = hit < 0 ? nullptr : ViewAround(items_[static_cast<std::size_t>(hit)].object);
  // The view and its bar's value are noted for every press, because a press on a button may still
  // become a swipe.
  hold.swipeView = Ref<GameObject>(view ? &view->gameObject() : nullptr);
  if (view && view->horizontalScrollbar)
    if (const auto* bar = view->horizontalScrollbar->GetComponent<Scrollbar>()) hold.swipeStartValue = bar->value();

  if (control) {
    if (LiveWidget<Button>(*control)) hold.grip = Grip::Button;
    else if (LiveWidget<Toggle>(*control)) hold.grip = Grip::Toggle;
    else if (LiveWidget<Slider>(*control)) hold.grip = Grip::Slider;
    else if (LiveWidget<Scrollbar>(*control)) hold.grip = Grip::Scrollbar;
  }
  hold.pressed = (hold.grip == Grip::Button || hold.grip == Grip::Toggle) ? hold.held : Ref<GameObject>{};
  holds_.push_back(hold);
  // A slider or scrollbar jumps to the pressed point at once, without waiting for a move.
  if (hold.grip == Grip::Slider || hold.grip == Grip::Scrollbar) DragTo(holds_.back(), p);
}

void PointerEvents::MoveHold(Hold& h, Vector2 p) {
  // Leaves h.last alone here: Tell needs the old point to work out the delta, and then updates it.
  if (h.grip == Grip::Handler) {
    Tell(h, PointerEvent::Phase::Move, p);
    return;
  }
  h.last = p;
  // Distance is measured straight from the press point: 9 right and 9 down is about 12.7 and
  // counts as far, while exactly 12 does not.
  const bool far = std::hypot(p.x - h.pressAt.x, p.y - h.pressAt.y) > kDragThreshold;
  if ((h.grip == Grip::Button || h.grip == Grip::Toggle || h.grip == Grip::None) && h.swipeView.get() && far) {
    h.grip = Grip::Swipe;  // the press became a swipe of the view; the button under it is let go
    h.pressed = {};
  }
  // Sliding off the control drops its pressed look, and sliding back on restores it.
  if (h.grip == Grip::Button || h.grip == Grip::Toggle)
    h.pressed = Ref<GameObject>(ControlAt(p) == h.held.get() ? h.held.get() : nullptr);
  if (h.grip == Grip::Slider || h.grip == Grip::Scrollbar || h.grip == Grip::Swipe) DragTo(h, p);
}

void PointerEvents::Up(long long pointer, Vector2 p) {
  Hold* found = Find(pointer);
  if (!found) return;
  if (found->isMouse) {
    Input::SetMousePosition(p);
    hovered_ = Ref<GameObject>(ControlAt(p));
  }
  // The release point counts as a last move, so a release beyond the threshold in a scroll view
  // ends as a swipe instead of a click. A handler gets this Move before its Up, whose delta is
  // then zero.
  MoveHold(*found, p);
  // The hold is copied and removed before any listener runs, so a listener that changes holds_,
  // for example through Cancel, cannot disturb the rest of this release.
  Hold h = *found;
  holds_.erase(holds_.begin() + (found - holds_.data()));
  if (h.isMouse) Input::SetMouseButton(0, false);
  if (h.grip == Grip::Handler) {
    Tell(h, PointerEvent::Phase::Up, p);
    return;
  }
  GameObject* held = h.held.get();
  // A click needs the release to land on the control the press started on.
  if (!held || ControlAt(p) != held) return;
  if (h.grip == Grip::Button) Pointer::Click(*held);
  if (h.grip == Grip::Toggle)
    if (const auto* t = held->GetComponent<Toggle>()) Pointer::SetToggle(*held, !t->isOn());
}

void PointerEvents::Cancel() {
  hovered_ = {};
  std::vector<Hold> going;
  // Emptying holds_ first means handlers told below already see no pointer down, and the loop
  // walks a list they cannot change.
  going.swap(holds_);
  for (Hold& h : going) {
    if (h.isMouse) Input::SetMouseButton(0, false);
    if (h.grip == Grip::Handler) Tell(h, PointerEvent::Phase::Up, h.last);
  }
}

void PointerEvents::Tell(Hold& h, PointerEvent::Phase phase, Vector2 p) {
  PointerEvent e;
  e.phase = phase;
  e.pointer = h.id;
  e.position = p;
  e.delta = phase == PointerEvent::Phase::Down ? Vector2{} : Vector2{p.x - h.last.x, p.y - h.last.y};
  // Updated before the handler is called; h is not touched after OnPointer.
  h.last = p;
  PointerHandler* handler = h.handler.get();
  if (!handler || !handler->enabled()) return;
  // A handler absent from the last drawn widgets gets a zero rectangle.
  if (const UiItem* item = ItemOf(items_, &handler->gameObject())) e.rect = item->rect;
  handler->OnPointer(e);
}

void PointerEvents::DragTo(Hold& h, Vector2 p) {
  GameObject* held = h.held.get();
  if (h.grip == Grip::Swipe) {
    GameObject* viewObject = h.swipeView.get();
    const auto* view = viewObject ? viewObject->GetComponent<ScrollRect>() : nullptr;
    if (!view || !view->horizontalScrollbar) return;
    const float range = view->ScrollRange();
    if (range <= 0) return;
    // Worked out from the press point, not step by step, so returning there restores the starting
    // value. With a start of 0.5 and a range of 400, dragging 100 pixels left gives 0.75.
    Pointer::Scroll(*view->horizontalScrollbar, h.swipeStartValue - (p.x - h.pressAt.x) / range);
    return;
  }
  const UiItem* item = held ? ItemOf(items_, held) : nullptr;
  if (!item) return;
  const UiRect& r = item->rect;
  if (h.grip == Grip::Slider) {
    const auto* s = held->GetComponent<Slider>();
    // On a slider from 0 to 10, drawn 200 wide at x 100, a pointer at x 150 gives a quarter, so
    // 2.5.
    Pointer::Slide(*held, s->minValue + Fraction(p.x, r.x, r.width) * (s->maxValue - s->minValue));
  } else if (h.grip == Grip::Scrollbar) {
    const float handle = held->GetComponent<Scrollbar>()->size * r.width;
    // The pointer carries the handle's centre, which can travel only the width less one handle. At
    // size 0.2 and width 500 the handle is 100, so a pointer 250 in gives 200 / 400 = 0.5.
    Pointer::Scroll(*held, Fraction(p.x, r.x + handle / 2, r.width - handle));
  }
}

void PointerEvents::Wheel(Vector2 p, float steps) {
  // Input hears the wheel even when no widget is under the pointer.
  Input::AddScroll({0, steps});
  const int hit = HitTest(items_, p);
  if (hit < 0) return;
  GameObject* g = items_[static_cast<std::size_t>(hit)].object;
  // A view with a scrollbar object takes the wheel and ends the search, even if that object has no
  // Scrollbar.
  if (ScrollRect* view = ViewAround(g); view && view->horizontalScrollbar) {
    if (const auto* bar = view->horizontalScrollbar->GetComponent<Scrollbar>())
      Pointer::Scroll(*view->horizontalScrollbar, bar->value() - steps * view->wheelStep);
    return;
  }
  for (; g; g = g->parent())
    if (const auto* bar = g->GetComponent<Scrollbar>(); bar && bar->enabled()) {
      // Outside such a view, each step moves the nearest enabled scrollbar by a tenth: from 0.5,
      // two steps up ask for 0.3.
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
