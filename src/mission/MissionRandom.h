#pragma once

#include "engine/core/Random.h"

// The mission's own random stream, apart from the kit's and the ads', so a mission's draws never
// change how a fight or an ad waterfall plays out for a seed.
inline RandomStream& MissionRandom() {
  static RandomStream& stream = Random::Stream("mission");  // streams are never dropped
  return stream;
}
