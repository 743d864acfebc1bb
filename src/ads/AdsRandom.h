#pragma once

#include "engine/core/Random.h"

// The ads' own random stream, apart from the game's, so how ads happen to answer never changes
// the game played for a seed. The sandbox network (sdk/, below this folder) draws its fill and
// latency from the same named stream through Random::Stream("ads").
inline RandomStream& AdsRandom() {
  static RandomStream& stream = Random::Stream("ads");  // streams are never dropped
  return stream;
}
