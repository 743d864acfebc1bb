#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class EnemyDamage;

// One hit zone of an enemy (head, chest, limb) with its own collider. A hit is passed on to
// the enemy's damage, multiplied; a head (a part with a head-shot sound) adds the kit's own
// head-shot sound and a chance of slow motion when the hit kills.
class BodyPart : public Component {
 public:
  float damageMultiplier = 1;
  std::shared_ptr<AudioClip> headShotSound;
  bool headShotRegistered = false;  // the game marks a counted head shot here
  EnemyDamage* enemy = nullptr;     // found on the parents at start when unset
  float slowMotionChance = 0.3f;

  void Start() override;
  void ApplyDamage(float amount, Vector3 attackerPosition, bool isExplosion = false);
};
