#pragma once

#include "engine/core/Random.h"

// The kit's own random stream: spread cones, enemy aim, head-shot slow motion, wave picks.
// Kept apart so the game's draws elsewhere never change how a fight plays out for a seed.
inline RandomStream& KitRandom() {
  static RandomStream& stream = Random::Stream("kit");  // streams are never dropped
  return stream;
}
