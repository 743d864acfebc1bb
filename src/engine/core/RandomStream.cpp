/*
 * Steps a 64-bit counter and scrambles it into floats and ints, so a sequence depends on its
 * starting state alone.
 */
#include "engine/core/RandomStream.h"

std::uint64_t RandomStream::Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// splitmix64: small, fast, and every seed gives a good stream.
std::uint64_t RandomStream::Next() { return Mix(state_ += 0x9e3779b97f4a7c15ull); }

float RandomStream::value() {
  // The top 24 bits fit a float exactly, so the largest result is just below 1 and never rounds up
  // to it.
  return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

float RandomStream::Range(float min, float max) {
  return min + (max - min) * value();
}

int RandomStream::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first, since the distance between two ints can overflow an int.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}
