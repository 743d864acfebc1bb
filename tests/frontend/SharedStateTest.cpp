#include <gtest/gtest.h>

#include <string>

#include "engine/core/ProcessStart.h"
#include "engine/core/StateRegistry.h"
#include "game/Constantss.h"
#include "game/GlobalScripts.h"

namespace {

// The run's shared statics as tools see them: every field by its qualified name, read and set
// with its own type, and back at its start value after a fresh launch.
TEST(SharedStateTest, EveryFieldIsSetAndReadByItsNameAndAFreshLaunchPutsItBack) {
  struct Case {
    const char* name;
    StateValue start;
    StateValue set;
    StateValue wrongType;  // refused, leaving the field as it was
  };
  const Case cases[] = {
      {"GlobalScripts.CurrLevelIndex", 0LL, 7LL, true},
      {"GlobalScripts.CurrLevelIndex1", 0LL, 8LL, std::string("8")},
      {"GlobalScripts.weaponIndex", 0LL, 2LL, 2.5},
      {"GlobalScripts.remaingHealth", 0.0, 12.5, std::string("full")},
      {"GlobalScripts.headShotcounter", 0LL, 3LL, false},
      {"GlobalScripts.enemyKillcounter", 0LL, 9LL, 1.0},
      {"GlobalScripts.headShot", false, true, 1LL},
      {"GlobalScripts.store", false, true, std::string("true")},
      {"Constantss.adsRemoteConfigStatus", std::string("1"), std::string("0"), 0LL},
      {"Constantss.isAdPlaying", false, true, 0LL},
  };
  ProcessStart::ResetAll();
  for (const Case& c : cases) {
    EXPECT_EQ(StateRegistry::Get(c.name), c.start) << c.name << " at launch";
    EXPECT_EQ(StateRegistry::Set(c.name, c.set), "") << c.name;
    EXPECT_NE(StateRegistry::Set(c.name, c.wrongType), "") << c.name;
    EXPECT_EQ(StateRegistry::Get(c.name), c.set) << c.name;
  }
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 7) << "the name reaches the static itself";
  EXPECT_EQ(Constantss::adsRemoteConfigStatus, "0");

  ProcessStart::ResetAll();
  for (const Case& c : cases) EXPECT_EQ(StateRegistry::Get(c.name), c.start) << c.name << " after a fresh launch";
}

}  // namespace
