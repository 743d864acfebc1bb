#pragma once

#include "engine/core/ProcessStart.h"

// The frame clock. The engine sets everything but `timeScale` once per frame, before any
// component runs; `timeScale` is the game-speed factor (1 normal, 0 frozen), global and kept
// across scene changes. Negative values count as 0.
struct Time {
  static inline float timeScale = 1.f;
  static inline float deltaTime = 0.f;          // scaled seconds of this frame
  static inline float unscaledDeltaTime = 0.f;  // real seconds of this frame
  static inline double time = 0.0;              // scaled seconds since start
  static inline double unscaledTime = 0.0;      // real seconds since start
  static inline double timeSinceLevelLoad = 0.0;
  static inline long long frameCount = 0;

  static void ResetForProcessStart() {
    timeScale = 1.f;
    deltaTime = unscaledDeltaTime = 0.f;
    time = unscaledTime = timeSinceLevelLoad = 0.0;
    frameCount = 0;
  }
};

inline const ProcessStart::Registrar kTimeStart{
    ProcessStart::Ring::Engine, "Time", &Time::ResetForProcessStart};

// Times accumulate in steps of 1/60 s that binary floating point cannot hold exactly; a wait
// that is due "at 3 s" must not slip a frame because the sum came out at 2.9999999.
inline constexpr double kTimeEpsilon = 1e-6;
