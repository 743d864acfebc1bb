#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyPerception.h"

// The enemy under fire: it looks for cover, holds there, peeks out for a short burst and goes
// back, and gives the cover up for the hunt once the player has been out of sight too long.

namespace {

// Cover and peek spots are small: it stands on them, not near them.
constexpr float kSpotReach = 0.15f;
// Each search fires a few hundred rays: at most one a second per enemy, however many alerts.
constexpr double kCoverSearchInterval = 1.0;
// At a peek spot with no shot to take for this long, it goes back into cover.
constexpr double kPeekPatience = 1.5;
// Stepping out to a peek spot takes a second or so; far longer means the way is barred.
constexpr double kPeekStepLimit = 4.0;

}  // namespace

EnemyCover::Threat EnemyAI::ThreatNow() const {
  // Hidden from the player as they stand now when there is one to hide from; else from the
  // place the fight was heard from (an eye's height: shots and throws leave from the eye).
  if (PlayerAlive())
    return {EnemyPerception::PlayerHead(*playerObj), EnemyPerception::PlayerChest(*playerObj)};
  return {threat_, threat_ - Vector3{0, 0.35f, 0}};
}

void EnemyAI::SeekCover() {
  if (Time::time + kTimeEpsilon < nextCoverSearch_) return;
  coverWanted_ = false;
  nextCoverSearch_ = Time::time + kCoverSearchInterval;
  const std::optional<Vector3> spot = cover_.FindCover(ThreatNow());
  if (!spot) return;
  coverSpot_ = *spot;
  state = State::TakeCover;
  peekAt_ = -1;
}

void EnemyAI::UpdateTakeCover(bool sees, bool alive) {
  if (Time::time - lastSeen_ > coverGiveUpSeconds + kTimeEpsilon) {
    // Nothing seen or heard of the player for too long (or the way to the cover is barred):
    // out to look for them.
    state = State::Hunt;
    return;
  }
  movement_.SetDestination(coverSpot_, true, kSpotReach);
  if (!movement_.Arrived()) return;
  movement_.Stop();
  if (peekAt_ < 0) peekAt_ = Time::time + coverHoldSeconds;
  if (!alive) return;
  movement_.FaceTowards(playerObj->transform().position());
  if (sees) {
    // The cover no longer hides it (the player has moved round): shoot from here, and look for
    // better cover.
    coverWanted_ = true;
    peekSpot_ = coverSpot_;
  } else if (Time::time + kTimeEpsilon < peekAt_) {
    return;
  } else if (const std::optional<Vector3> peek = cover_.FindPeek(coverSpot_, *playerObj)) {
    peekSpot_ = *peek;
  } else {
    peekAt_ = Time::time + coverHoldSeconds;  // nowhere to shoot from yet: wait and try again
    return;
  }
  state = State::Peek;
  burstLeft_ = std::max(1, peekBurst);
  peekWaitFrom_ = -1;
  peekStarted_ = Time::time;
}

void EnemyAI::UpdatePeek(bool sees, bool alive) {
  movement_.SetDestination(peekSpot_, false, kSpotReach);
  if (!movement_.Arrived()) {
    // A step out that does not get there (something moved into the way) is given up.
    if (Time::time - peekStarted_ > kPeekStepLimit + kTimeEpsilon) {
      state = State::TakeCover;
      peekAt_ = -1;
    }
    return;
  }
  movement_.Stop();
  if (peekWaitFrom_ < 0) {
    peekWaitFrom_ = Time::time;
    // A moment to bring the gun up before the first shot.
    nextShot_ = std::max(nextShot_, Time::time + fireInterval * 0.5);
  }
  if (alive && sees) {
    if (FireWhenAimed()) {
      --burstLeft_;
      peekWaitFrom_ = Time::time;
    }
  } else if (alive) {
    movement_.FaceTowards(playerObj->transform().position());
  }
  const bool patienceOut = Time::time - peekWaitFrom_ > kPeekPatience + kTimeEpsilon;
  if (burstLeft_ <= 0 || !alive || patienceOut) {
    state = State::TakeCover;  // back behind it, and out again after the hold
    peekAt_ = -1;
  }
}
