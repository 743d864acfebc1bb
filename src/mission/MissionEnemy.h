#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

class FieldTable;

// The mission's parts of an enemy, beside the kit's damage component on the same object: the
// health bar over its head and the cash it drops half a second after a counted kill. It also
// keeps the enemy in the scene's registry while it lives.
class MissionEnemy : public Component {
 public:
  // What tools read by name, "MissionEnemy.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  MissionEnemy();

  GameObject* bar = nullptr;          // scaled along x with the hit points left
  GameObject* HealthImage = nullptr;  // the display the bar sits in
  std::shared_ptr<const Prefab> cash; // the pickup template

  // Hit points at which the bar is full.
  static constexpr float kFullBar = 200;

  void OnEnable() override;
  void OnDisable() override;

  void ShowHitPoints(float hitPoints);
  void ShowDead();
  // Leaves the cash pickup where the enemy lies now.
  void cash1();
};
