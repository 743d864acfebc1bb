#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Event.h"

class Toggle : public Component {
 public:
  bool interactable = true;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Fires onValueChanged when the state changes, as a tap does.
  void SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    onValueChanged.Invoke(isOn_);
  }
  void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

 private:
  bool isOn_ = true;
};
