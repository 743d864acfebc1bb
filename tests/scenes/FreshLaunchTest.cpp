/*
 * Checks the reset that stands in for a fresh process, since the game keeps its run state in
 * statics that outlive a scene. One test reads the names ProcessStart lists and compares their
 * order; the other spoils one value per holder, calls ResetAll once and looks at each value again.
 * Neither opens a scene or an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/MediationHandler.h"
#include "ads/VRK_AdIDs.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/StateRegistry.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/ui/TouchOnly.h"
#include "game/Constantss.h"
#include "game/GlobalScripts.h"
#include "mission/TimeController.h"
#include "sdk/Device.h"

namespace {

// Everything the game holds for the run starts over in a fresh launch, in this order: the log,
// the state names, the engine's statics, the collision world and then the mesh built from it,
// the phone's services, the kit, the state the game's parts share, and the game's parts.
// Holders added later may stand between these.
TEST(FreshLaunchTest, TheGameResetsEveryHolderItHasFromTheBottomUp) {
  const std::vector<std::string> expected = {
      "Log:Logging",          "StateNames:StateRegistry", "Engine:AudioClipLibrary",  "Engine:AudioListener",
      "Engine:CanvasSize",    "Engine:GUI",               "Engine:Input",             "Engine:PlayerPrefs",
      "Engine:Random",        "Engine:RenderSettings",    "Engine:Screen",            "Engine:Time",
      "Engine:TouchOnly",     "Physics:Physics",          "Navigation:Navigation",    "Platform:Analytics",
      "Platform:Device",      "Platform:MainThreadExecutor", "Kit:KitHooks",          "Kit:KitSettings",
      "Shared:Constantss",    "Shared:GlobalScripts",     "Game:AdmobAdsManager",     "Game:AdmobGA_Helper",
      "Game:MediationHandler", "Game:TimeController",     "Game:VRK_AdIDs",
  };
  // The search for each name starts where the last one was found, so this checks a subsequence: an
  // extra holder between two expected ones passes, while one that moved ahead of its predecessor
  // is not found.
  const std::vector<std::string> holders = ProcessStart::Holders();
  auto at = holders.begin();
  for (const std::string& holder : expected) {
    at = std::find(at, holders.end(), holder);
    // Stops at the first miss, because the search position is then at the end and the later names
    // would fail as well.
    ASSERT_NE(at, holders.end()) << holder << " missing or out of order";
  }
}

TEST(FreshLaunchTest, WhatARunLeftBehindIsGoneAndTheSharedStateIsNamedAgain) {
  struct Case {
    const char* holder;
    std::function<void()> dirty;
    std::function<bool()> atStart;
  };
  // A dirty value has to differ from the start value its check expects, as 512 MB does from 4096;
  // otherwise the case would pass without any reset. The start values are written out here, so a
  // changed default needs a change here too.
  const Case cases[] = {
      {"Logging", [] { Logging::Log("left over"); }, [] { return !Logging::Contains("left over"); }},
      {"Time", [] { Time::timeScale = 0; }, [] { return Time::timeScale == 1.f; }},
      {"TouchOnly", [] { TouchOnly::shown = false; }, [] { return TouchOnly::shown; }},
      {"Device", [] { Device::SetMemoryMB(512); }, [] { return Device::memoryMB() == 4096; }},
      {"GlobalScripts", [] { GlobalScripts::weaponIndex = 5; }, [] { return GlobalScripts::weaponIndex == 0; }},
      {"Constantss", [] { Constantss::adsRemoteConfigStatus = std::string("0"); },
       [] { return Constantss::adsRemoteConfigStatus == "1"; }},
      {"AdmobAdsManager", [] { AdmobAdsManager::RewardVideo_High_ECPM = false; },
       [] { return AdmobAdsManager::RewardVideo_High_ECPM; }},
      {"AdmobGA_Helper", [] { AdmobGA_Helper::GA_Log(AdmobGAEvents::Initialized); },
       [] { return AdmobGA_Helper::ReportedCount() == 0; }},
      {"MediationHandler", [] { MediationHandler::rAdStatus = AdLoadingStatus::Loading; },
       [] { return MediationHandler::rAdStatus == AdLoadingStatus::NotLoaded; }},
      {"TimeController", [] { TimeController::isTimeOver = true; }, [] { return !TimeController::isTimeOver; }},
      {"VRK_AdIDs", [] { VRK_AdIDs::Iconlist = {"icon.png"}; }, [] { return VRK_AdIDs::Iconlist.empty(); }},
  };
  // Resets the registry by itself first, so the names looked up at the end rest on ResetAll and
  // not on an earlier test.
  StateRegistry::ResetForProcessStart();
  for (const Case& c : cases) c.dirty();

  // One reset follows all the changes, so a holder whose reset disturbs another one shows up too.
  ProcessStart::ResetAll();
  for (const Case& c : cases) EXPECT_TRUE(c.atStart()) << c.holder;
  for (const char* name : {"GlobalScripts.CurrLevelIndex", "Constantss.isAdPlaying", "AdmobAdsManager.Interstitial_High",
                           "MediationHandler.iAdStatus", "VRK_AdIDs.IfUseSmallBanner"})
    EXPECT_TRUE(StateRegistry::Get(name)) << name;
}

}  // namespace
