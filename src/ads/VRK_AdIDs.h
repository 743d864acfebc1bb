#pragma once

#include <string>
#include <vector>

#include "engine/core/ProcessStart.h"
#include "engine/core/StaticFields.h"

// The ad layer's process-wide switches: which formats and placements are in use, and the
// cross-promotion state. Fixed starting values; remote settings may change them at run time.
//
// One list makes the switches, their start values, the reset and the names tools read them by
// ("VRK_AdIDs.IfUseMRec"; a list reads as its length); rows are X(type, name, start).
#define REDMARCH_VRK_AD_IDS(X)                                                               \
  /* Formats and placements in use. */                                                       \
  X(bool, IfUseSmallBanner, true)                                                            \
  X(bool, IfUseMRec, true)                                                                   \
  X(bool, IfUseInetstitial, true)                                                            \
  X(bool, IfUseInterinsidegameplay, true)                                                    \
  X(bool, IfUseInterbeforegameplay, true)                                                    \
  X(bool, IfUseMRecinsidegameplay, true)                                                     \
  X(bool, IfUseMRecbeforegameplay, true)                                                     \
  /* A medium banner shown again asks the network for a fresh ad instead of reusing its      \
     view. */                                                                                \
  X(bool, IfMRecUseNewRequest, true)                                                         \
  X(bool, Check_Banner, true)                                                                \
  X(bool, Check_FullScreen, true)                                                            \
  X(bool, Check_Native, true)                                                                \
  X(bool, Check_Firebase, false)                                                             \
  /* Cross promotion: our own icons and full-screen images, shown where a network ad is      \
     missing. */                                                                             \
  X(bool, UseCrossPermotion, false)                                                          \
  X(bool, CanUseCPonfailedtoloadInter, true)                                                 \
  X(bool, CanUseCPonfailedtoloadMRec, true)                                                  \
  X(bool, CanUseCPonfailedtoloadBanner, true)                                                \
  X(bool, checkAdIcon, false)                                                                \
  X(bool, icon_firstload, false)                                                             \
  X(bool, fullinters_firstload, false)                                                       \
  X(bool, icon_iterate, false)                                                               \
  X(bool, fullinters_iterate, false)                                                         \
  X(bool, is_ParsingDone, false) /* the promotion list has been read */                      \
  X(std::vector<std::string>, Iconlist, )                                                    \
  X(std::vector<std::string>, FullInst_list, )

struct VRK_AdIDs {
  REDMARCH_VRK_AD_IDS(REDMARCH_STATIC_FIELD)

  static void ResetForProcessStart();
  static void RegisterState();
};

inline const ProcessStart::Registrar kVRK_AdIDsStart{
    ProcessStart::Ring::Game, "VRK_AdIDs", &VRK_AdIDs::ResetForProcessStart,
    &VRK_AdIDs::RegisterState};
