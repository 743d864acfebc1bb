#pragma once

#include <vector>

#include "kit/KitTouchControl.h"

struct KitInputState;

// What an on-screen button asks the kit for.
enum class KitControl { Fire, Aim, Reload, Jump, Crouch, Grenade, Forward, Back, Left, Right };

// One on-screen control button: turns the player's finger (or mouse) on a button widget into the
// kit's input, through the same `KitInput` the keyboard fills. How it acts follows the control:
// - held (fire, grenade, the four moves): on for every frame a pointer is down on the button,
//   and for one frame after a tap (a tap fires once; a press the console gives is a tap);
// - latched (aim, crouch): each tap switches it on or off, as a phone's aim button does;
// - pressed (reload, jump): each tap is one press.
// Fingers reach it as pointers (each finger that went down on it holds it until it lifts, so a
// thumb that slides a little keeps firing); its `Press` operation is what the button's click
// calls, which is how the console taps it.
class KitInputButton : public KitTouchControl {
 public:
  KitInputButton();

  KitControl control = KitControl::Fire;

  void Start() override;
  void Update() override;
  void OnDisable() override;  // a hidden button lets go
  void OnPointer(const PointerEvent& event) override;

  void Press();
  bool latched() const { return latched_; }

 private:
  bool Latches() const { return control == KitControl::Aim || control == KitControl::Crouch; }
  bool Presses() const { return control == KitControl::Reload || control == KitControl::Jump; }
  // Whether the mouse is down on this button now, as the player sees it.
  bool PointerHolds() const;

  std::vector<long long> pointers_;  // the pointers holding it down now
  bool latched_ = false;
  bool tapped_ = false;
};

// Puts one control's share into an input state: the held ones and moves for this frame, the
// presses as presses.
void ApplyControl(KitControl control, KitInputState& into);
