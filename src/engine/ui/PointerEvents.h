#pragma once

#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiLayout.h"

class Engine;
class GameObject;

// Turns pointers' presses, moves and releases at canvas points into what the player means:
// a click on a button, a toggle tapped, a slider or scrollbar dragged, a scroll view swiped or
// wheeled, a touch control held (see PointerHandler), and the back key. The mouse and touch both
// arrive here, and every effect goes through Pointer, the path the automation console uses too.
// It also reports the mouse to Input, so the game can read it.
//
// Every finger is a pointer of its own: a thumb on the stick, another on the look pad and a
// third on the fire button each act at once. The first finger down while no other pointer is
// down is also reported to Input as the mouse, as a phone's first touch is; the others are not.
//
// Hits are tested against the widgets as they were last drawn (`Refresh`), so a click lands on
// what the player saw.
class PointerEvents {
 public:
  // A press moved further than this (canvas pixels) inside a scroll view is a swipe, not a click.
  static constexpr float kDragThreshold = 12.f;
  // The mouse's pointer id, apart from every finger's.
  static constexpr long long kMouse = std::numeric_limits<long long>::min();

  explicit PointerEvents(Engine& engine) : engine_(engine) {}

  void Refresh();  // re-reads the widget tree; call once per drawn frame
  const std::vector<UiItem>& items() const { return items_; }

  // The mouse and its left button.
  void Move(Vector2 p);
  void Press(Vector2 p);
  void Release(Vector2 p);
  void Wheel(Vector2 p, float steps);  // positive steps scroll up / back
  // Fingers, each by the id the platform gives it.
  void FingerDown(long long finger, Vector2 p);
  void FingerMove(long long finger, Vector2 p);
  void FingerUp(long long finger, Vector2 p);
  // Lets go of every press held, mouse and fingers, without their clicks: something came over
  // the screen while they were down (a full-screen ad), and their releases are no longer the
  // game's. A slider keeps the value it was dragged to; a touch control hears its pointers go up.
  // Nothing is hovered until the pointer moves again.
  void Cancel();
  // Presses the top shown back button when a player could reach it (see WhyOutOfReach); false
  // when none is shown or the top one is covered.
  bool Back();

  GameObject* hovered() const { return hovered_.get(); }  // control under the mouse (or first finger)
  GameObject* pressed() const;                            // a control held down, while over it
  bool down(long long pointer) const { return Find(pointer) != nullptr; }

 private:
  enum class Grip { None, Button, Toggle, Slider, Scrollbar, Swipe, Handler };

  // One pointer that is down.
  struct Hold {
    long long id = 0;
    bool isMouse = false;  // reported to Input as the mouse
    Grip grip = Grip::None;
    Ref<GameObject> held;       // what the press started on
    Ref<GameObject> pressed;    // the same, while the pointer is over it
    Ref<GameObject> swipeView;  // the scroll view around it, if any
    Ref<PointerHandler> handler;
    Vector2 pressAt{}, last{};
    float swipeStartValue = 0;
  };

  GameObject* ControlAt(Vector2 p) const;
  PointerHandler* HandlerAt(Vector2 p) const;
  const Hold* Find(long long pointer) const;
  Hold* Find(long long pointer);
  void Down(long long pointer, bool isMouse, Vector2 p);
  void MoveHold(Hold& hold, Vector2 p);
  void Up(long long pointer, Vector2 p);
  void DragTo(Hold& hold, Vector2 p);
  void Tell(Hold& hold, PointerEvent::Phase phase, Vector2 p);

  Engine& engine_;
  std::vector<UiItem> items_;
  Ref<GameObject> hovered_;
  std::vector<Hold> holds_;  // in the order they went down
};
