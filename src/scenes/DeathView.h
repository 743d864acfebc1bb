#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PlayerBody;
class Text;

// What the player sees as they die: the view sinks to the ground and tips over, the weapon in
// hand goes, and the window greys the world (HudFacts reads `Age`). The failure dialog follows
// on its own delay.
class DeathView : public Component {
 public:
  static inline DeathView* instance = nullptr;
  DeathView();
  ~DeathView() override;

  static constexpr float kFallSeconds = 0.7f;
  static constexpr float kDrop = 1.25f;   // metres the view sinks, from standing to the ground
  static constexpr float kRoll = 28.f;    // degrees it tips sideways

  void LateUpdate() override;
  // Seconds of game time since the player died; below 0 while they live.
  double Age() const;

 private:
  PlayerBody* body_ = nullptr;
  double diedAt_ = -1;
  Vector3 standing_ = Vector3::zero();
  Quaternion upright_ = Quaternion::identity();
};

// On the failure dialog: why the mission failed, killed or out of time, said as it opens.
class FailureReason : public Component {
 public:
  Text* text = nullptr;
  std::string killed, timeUp;
  void OnEnable() override;
};
