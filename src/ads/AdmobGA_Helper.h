#pragma once

#include <cstddef>
#include <vector>

#include "ads/AdmobGAEvents.h"
#include "engine/core/ProcessStart.h"

// The game's sink for the ad layer's own events. Only two of them reach the debug log today (a
// full-screen show asked for while offline); every one is recorded, so tests and the console see
// exactly what the ad layer reported and in which order. Main thread only, like the ad layer's
// handlers once the network's answers are handed over.
class AdmobGA_Helper {
 public:
  static void GA_Log(AdmobGAEvents event);

  // Events reported from index `since` on; indices count every report since process start.
  static std::vector<AdmobGAEvents> Reported(std::size_t since = 0);
  static std::size_t ReportedCount();

  static void ResetForProcessStart();
};

inline const ProcessStart::Registrar kAdmobGA_HelperStart{
    ProcessStart::Ring::Game, "AdmobGA_Helper", &AdmobGA_Helper::ResetForProcessStart};
