#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class KitInput;
struct KitInputState;

// What an on-screen button asks the kit for.
enum class KitControl { Fire, Aim, Reload, Jump, Crouch, Grenade, Forward, Back, Left, Right };

// One on-screen control button: turns the player's finger (or mouse) on a button widget into the
// kit's input, through the same `KitInput` the keyboard fills. How it acts follows the control:
// - held (fire, grenade, the four moves): on for every frame the pointer is down on the button,
//   and for one frame after a tap (a tap fires once; a press the console gives is a tap);
// - latched (aim, crouch): each tap switches it on or off, as a phone's aim button does;
// - pressed (reload, jump): each tap is one press.
// Its `Press` operation is what the button's click calls.
class KitInputButton : public Component {
 public:
  KitInputButton();

  KitControl control = KitControl::Fire;
  KitInput* input = nullptr;  // found in the scene at start when unset

  void Start() override;
  void Update() override;
  void OnDisable() override;  // a hidden button lets go

  void Press();
  bool latched() const { return latched_; }

 private:
  bool Latches() const { return control == KitControl::Aim || control == KitControl::Crouch; }
  bool Presses() const { return control == KitControl::Reload || control == KitControl::Jump; }
  // Whether the pointer is down on this button now, as the player sees it.
  bool PointerHolds() const;
  KitInput* Target();

  Ref<KitInput> input_;
  bool latched_ = false;
  bool tapped_ = false;
};

// Puts one control's share into an input state: the held ones and moves for this frame, the
// presses as presses.
void ApplyControl(KitControl control, KitInputState& into);
