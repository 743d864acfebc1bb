#pragma once

#include <string>

#include "engine/core/ProcessStart.h"
#include "engine/core/StaticFields.h"

// Process-wide switches with fixed starting values. One list makes the fields, their start
// values, the reset and the names tools read and set them by ("Constantss.isAdPlaying"); rows
// are X(type, name, start).
#define REDMARCH_CONSTANTSS(X)                                                               \
  /* "0" turns off the loading of video interstitials, rewarded videos, rewarded            \
     interstitials and app-open ads. */                                                      \
  X(std::string, adsRemoteConfigStatus, "1")                                                 \
  X(bool, isAdPlaying, false)

struct Constantss {
  REDMARCH_CONSTANTSS(REDMARCH_STATIC_FIELD)

  static void ResetForProcessStart();
  static void RegisterState();
};

inline const ProcessStart::Registrar kConstantssStart{
    ProcessStart::Ring::Shared, "Constantss", &Constantss::ResetForProcessStart,
    &Constantss::RegisterState};
