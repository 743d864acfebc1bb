#include "kit/BodyPart.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kit/EnemyDamage.h"
#include "kit/KitHooks.h"
#include "kit/KitRandom.h"

void BodyPart::Start() {
  if (!enemy) enemy = gameObject().GetComponentInParent<EnemyDamage>();
}

void BodyPart::ApplyDamage(float amount, Vector3 attackerPosition, bool isExplosion) {
  if (!enemy) enemy = gameObject().GetComponentInParent<EnemyDamage>();  // hit before its Start
  const bool registeredBefore = headShotRegistered;
  const bool wasAlive = enemy && !enemy->dead();
  if (enemy) enemy->ApplyDamage(amount * damageMultiplier, attackerPosition, isExplosion);
  const bool deadNow = enemy && enemy->dead();

  // The kit's own reward for a head shot that kills: the sound, and now and then slow motion.
  // Only the killing hit earns it; shooting a corpse's head again is no feat.
  if (headShotSound && wasAlive && deadNow && !isExplosion && !registeredBefore) {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source && enemy) source = enemy->GetComponent<AudioSource>();
    if (!source) source = gameObject().AddComponent<AudioSource>();
    source->PlayOneShot(headShotSound);
    if (KitRandom().value() < slowMotionChance && Time::timeScale == 1.f) Time::timeScale = 0.5f;
  }

  if (KitHooks::bodyPartHit) {
    HeadShotInfo info;
    info.distance = Vector3::Distance(attackerPosition, transform().position());
    info.isExplosion = isExplosion;
    info.registeredBefore = registeredBefore;
    info.enemyDead = deadNow;
    info.hasHeadShotSound = headShotSound != nullptr;
    KitHooks::bodyPartHit(*this, info);
  }
}
