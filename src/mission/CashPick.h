#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class Collider;
class Rigidbody;

class FieldTable;

// Cash a dead enemy leaves behind: it rises out of the body, drifts down, and the player walks
// into it to add its value to the mission's score. Its third child is the pick-up effect, shown
// for the moment between the touch and the pickup's removal.
class CashPick : public Component {
 public:
  // What tools read by name, "CashPick.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  CashPick();

  int a = 200;                     // the cash it is worth
  GameObject* effect = nullptr;    // not read
  Rigidbody* rb = nullptr;         // not read
  float thrust = 2;                // not read
  std::shared_ptr<AudioClip> coin;
  bool collected = false;          // one touch pays; a second within the last 0.3 s does not

  static constexpr int kEffectChild = 2;
  static constexpr float kRemoveAfter = 0.3f;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void IsDestroy();
};
