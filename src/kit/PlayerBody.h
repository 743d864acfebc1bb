#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Weapon;

// The player's body: hit points, death, and the easing that brings a slowed game back to
// normal speed. Placed by the level set-up; its start hit points depend on the level.
class PlayerBody : public Component {
 public:
  float hitPoints = 100;
  float maximumHitPoints = 100;
  int levelIndex = 0;      // the level being played; the scene sets it when it is built
  int gameType = 0;        // the kit's "Game Type" key, read at start
  bool dead = false;
  bool carryingObject = false;  // for carrying things, a later feature: nothing sets it yet
  Weapon* weapon = nullptr;  // the weapon in hand, as the inventory hands it over
  // The latest hit, for the damage indicator: from the player towards the attacker, level and
  // of unit length (kept from the hit before when the attacker stood straight above or below),
  // and Time::time of the hit (below 0 before the first).
  Vector3 lastHitDirection = Vector3::zero();
  double lastHitTime = -1;

  void Start() override;
  void Update() override;

  // A hit from `from` (world position of the attacker). Nothing after death.
  void ApplyDamage(float amount, Vector3 from = Vector3::zero());
  void HealPlayer(float amount);

  // While the game-speed factor is off 1 by more than this, it eases back.
  static constexpr float kEaseTolerance = 0.05f;
  static constexpr float kEasePerSecond = 3.f;
  // The easing itself, one frame of `realDt` seconds; a frozen game (factor 0) stays frozen.
  static float EaseTimeScale(float timeScale, float realDt);
};
