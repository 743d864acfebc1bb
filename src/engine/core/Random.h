#pragma once

#include <cstdint>

// The game's one random source. Seeded by --seed, so a run can be repeated exactly; the mapping
// to ranges is our own, so it does not change with the standard library.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  static float value();                        // [0, 1)
  static float Range(float min, float max);    // [min, max]
  static int Range(int min, int maxExclusive); // [min, maxExclusive), min when the range is empty
  static void ResetForProcessStart() { InitState(0x5eed); }

 private:
  static std::uint64_t Next();
  static inline std::uint64_t state_ = 0x5eed;
};
