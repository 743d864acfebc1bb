#pragma once

#include <cstdint>

// One sequence of random numbers: splitmix64 over a 64-bit state, mapped to ranges by our own
// rules so a seed gives the same game whatever the standard library. A plain value: copying
// one forks the sequence, which is how a test replays a stretch of draws.
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t state = 0) : state_(state) {}

  void Seed(std::uint64_t state) { state_ = state; }

  std::uint64_t Next();
  // splitmix64's finaliser: scatters neighbouring inputs far apart.
  static std::uint64_t Mix(std::uint64_t z);
  float value();                         // [0, 1)
  float Range(float min, float max);     // [min, max]
  int Range(int min, int maxExclusive);  // [min, maxExclusive), min when the range is empty

 private:
  std::uint64_t state_;
};
