#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/ProcessStart.h"
#include "engine/core/RandomStream.h"

// The game's random source, seeded once by --seed so a run can be repeated exactly.
//
// Every subsystem that draws takes its own named stream, so a draw in one (an ad's latency, an
// enemy's aim) never shifts the sequence another sees, and adding a draw to one subsystem
// leaves the others' games as they were. A named stream's state comes from the seed and a
// stable hash of its name, never from the order in which streams were first asked for.
// Streams live in an ordered map and are never dropped, so a reference taken once stays valid
// for the whole process; reseeding rewinds every stream in place. Main thread only.
//
// The plain calls (value, Range) draw from the engine's default stream.
class Random {
 public:
  // Reseeds the default stream and every named stream, those taken already and those to come.
  static void InitState(std::uint64_t seed);
  static float value() { return default_.value(); }
  static float Range(float min, float max) { return default_.Range(min, max); }
  static int Range(int min, int maxExclusive) { return default_.Range(min, maxExclusive); }

  // The stream called `name`, made on first use from the current seed.
  static RandomStream& Stream(std::string_view name);

  static void ResetForProcessStart() { InitState(kLaunchSeed); }

 private:
  static constexpr std::uint64_t kLaunchSeed = 0x5eed;
  static std::uint64_t StateFor(std::string_view name);

  static inline std::uint64_t seed_ = kLaunchSeed;
  static inline RandomStream default_{kLaunchSeed};
  static inline std::map<std::string, RandomStream, std::less<>> streams_;
};

inline const ProcessStart::Registrar kRandomStart{
    ProcessStart::Ring::Engine, "Random", &Random::ResetForProcessStart};
