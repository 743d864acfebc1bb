#include "kit/PlayerBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "kit/KitHooks.h"
#include "kit/KitSettings.h"

void PlayerBody::Start() {
  // Later levels start the player weaker; the level set-up has put the index in by now.
  hitPoints = maximumHitPoints = static_cast<float>(KitSettings::Current().player.StartHitPoints(levelIndex));
  gameType = PlayerPrefs::GetInt("Game Type");
}

void PlayerBody::Update() {
  // A kill's slow motion is set by the mission and undone here, frame by frame, in real time so
  // the easing itself is not slowed down by the slow motion.
  Time::timeScale = EaseTimeScale(Time::timeScale, Time::unscaledDeltaTime);
}

void PlayerBody::ApplyDamage(float amount, Vector3 from) {
  if (dead || !(amount > 0)) return;
  const Vector3 towards = from - transform().position();
  const Vector3 flat{towards.x, 0, towards.z};
  if (flat.sqrMagnitude() > 1e-8f) lastHitDirection = flat.normalized();
  lastHitTime = Time::time;
  hitPoints -= amount;
  if (KitHooks::playerHit) KitHooks::playerHit(*this, hitPoints);
  // The hit hook may have ended the mission already; death is still reported, but only once.
  if (hitPoints < 1 && !dead) {
    dead = true;
    Logging::Log("Player Die");
    if (KitHooks::playerDeath) KitHooks::playerDeath(*this);
  }
}

void PlayerBody::HealPlayer(float amount) {
  if (dead || !(amount > 0)) return;
  hitPoints = std::min(hitPoints + amount, maximumHitPoints);
}

float PlayerBody::EaseTimeScale(float timeScale, float realDt) {
  // A factor of 0 is a pause or a dialog, never a slow motion: easing it would unfreeze the game
  // behind the panel.
  if (!(timeScale > 0)) return timeScale;
  if (std::abs(timeScale - 1.f) <= kEaseTolerance || !(realDt > 0)) return timeScale;
  return Mathf::MoveTowards(timeScale, 1.f, kEasePerSecond * realDt);
}
