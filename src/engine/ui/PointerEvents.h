#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"

class Engine;
class GameObject;

// Turns a pointer's presses, moves and releases at canvas points into what the player means:
// a click on a button, a toggle tapped, a slider or scrollbar dragged, a scroll view swiped or
// wheeled, and the back key. The mouse and touch both arrive here, and every effect goes through
// Pointer, the path the automation console uses too. It also reports the pointer to Input, so
// the game can read it as the mouse.
//
// Hits are tested against the widgets as they were last drawn (`Refresh`), so a click lands on
// what the player saw.
class PointerEvents {
 public:
  // A press moved further than this (canvas pixels) inside a scroll view is a swipe, not a click.
  static constexpr float kDragThreshold = 12.f;

  explicit PointerEvents(Engine& engine) : engine_(engine) {}

  void Refresh();  // re-reads the widget tree; call once per drawn frame
  const std::vector<UiItem>& items() const { return items_; }

  void Move(Vector2 p);
  void Press(Vector2 p);
  void Release(Vector2 p);
  void Wheel(Vector2 p, float steps);  // positive steps scroll up / back
  // Lets go of the press held, if any, without its click: something came over the screen while
  // the finger was down (a full-screen ad), and its release is no longer the game's. A slider
  // keeps the value it was dragged to. Nothing is hovered until the pointer moves again.
  void Cancel();
  // Presses the top shown back button when a player could reach it (see WhyOutOfReach); false
  // when none is shown or the top one is covered.
  bool Back();

  GameObject* hovered() const { return hovered_.get(); }   // control under the pointer
  GameObject* pressed() const { return pressed_.get(); }   // control held down, while over it

 private:
  enum class Grip { None, Button, Toggle, Slider, Scrollbar, Swipe };

  GameObject* ControlAt(Vector2 p) const;
  void DragTo(Vector2 p);

  Engine& engine_;
  std::vector<UiItem> items_;
  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;
  Ref<GameObject> held_;      // what the press started on
  Ref<GameObject> swipeView_; // the scroll view around it, if any
  Grip grip_ = Grip::None;
  Vector2 pressAt_{};
  float swipeStartValue_ = 0;
  bool down_ = false;
};
