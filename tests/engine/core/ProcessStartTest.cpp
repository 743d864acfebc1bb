/*
 * Exercises the process-wide list of reset holders through probes that static registrars add
 * before any test runs. A reset either appends a name to a shared journal or raises a counter, and
 * the tests call ResetAll and then read those traces, the registry and the Holders list. The list
 * and the counters last for the whole process, so tests clear the journal or compare against a
 * count taken beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ProcessStart.h"
#include "engine/core/StateRegistry.h"
#include "engine/core/Time.h"

namespace {

using Ring = ProcessStart::Ring;

// The function-local static is built on first use, so a reset can append to it whatever order the
// statics were initialised in.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}
int probeResets = 0;

// Added in an order that is neither the rings' nor the names'.
const ProcessStart::Registrar kBeta{Ring::Game, "Beta", [] { Journal().push_back("Beta"); }};
const ProcessStart::Registrar kZeta{Ring::Kit, "Zeta", [] { Journal().push_back("Zeta"); }};
// Alpha is added after Beta in the same ring but resets before it, while Zeta precedes both
// because the Kit ring comes before Game.
const ProcessStart::Registrar kAlpha{Ring::Game, "Alpha", [] { Journal().push_back("Alpha"); }};
const ProcessStart::Registrar kMid{Ring::Platform, "Mid", [] { Journal().push_back("Mid"); }};
// Reset before the state names are emptied, and still named after a fresh launch.
StateValue ProbeResets() { return StateValue{static_cast<long long>(probeResets)}; }
const ProcessStart::Registrar kProbe{Ring::Log, "Probe", [] { ++probeResets; },
                                     [] { StateRegistry::Register("Probe.resets", ProbeResets); }};

bool Has(const std::vector<std::string>& holders, const std::string& holder) {
  return std::find(holders.begin(), holders.end(), holder) != holders.end();
}

TEST(ProcessStartTest, HoldersStartOverRingByRingFromTheBottomUpAndByNameInsideARing) {
  // Other tests also call ResetAll, and each call appends four more names.
  Journal().clear();
  ProcessStart::ResetAll();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Mid", "Zeta", "Alpha", "Beta"}));

  const std::vector<std::string> holders = ProcessStart::Holders();
  // Stops the test here if the list is short, since the lines below index up to 2.
  ASSERT_GE(holders.size(), 3u);
  EXPECT_EQ(holders[0], "Log:Logging") << "any later step may write to the log";
  EXPECT_EQ(holders[1], "Log:Probe");
  EXPECT_EQ(holders[2], "StateNames:StateRegistry");
}

TEST(ProcessStartTest, AFreshLaunchPutsStaticsBackAndNamesOnlyWhatTheHoldersNameAgain) {
  // Both values differ from the expected 1 and 0, so a reset that did nothing would show.
  Time::timeScale = 0;
  Time::frameCount = 99;
  StateRegistry::Register("Leftover.name", [] { return StateValue{true}; });
  const int before = probeResets;

  ProcessStart::ResetAll();
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_EQ(Time::frameCount, 0);
  EXPECT_FALSE(StateRegistry::Get("Leftover.name"));
  EXPECT_EQ(probeResets, before + 1);
  // Unlike the leftover name, this one returns because the probe's second callback registers it
  // again.
  EXPECT_EQ(StateRegistry::Get("Probe.resets"), StateValue{static_cast<long long>(before + 1)})
      << "names are registered once every holder, the names' own among them, has started over";
}

// A test executable links only its own folder's libraries: this one has the engine's core, its
// widgets and its audio, and no stored settings, collision world or device to reset.
TEST(ProcessStartTest, ABinaryHoldsTheHoldersItLinksAndNoOthers) {
  const std::vector<std::string> holders = ProcessStart::Holders();
  for (const char* linked : {"Log:Logging", "StateNames:StateRegistry", "Engine:Time",
                             "Engine:Input", "Engine:Random", "Engine:AudioListener"})
    EXPECT_TRUE(Has(holders, linked)) << linked;
  for (const char* absent :
       {"Engine:PlayerPrefs", "Physics:Physics", "Navigation:Navigation", "Platform:Device"})
    EXPECT_FALSE(Has(holders, absent)) << absent;
}

int firstResets = 0, secondResets = 0;

// Both entries stay registered after this test; neither writes to the journal, so the exact order
// expected above still holds.
TEST(ProcessStartTest, AHolderAddedTwiceIsResetOnceByTheFirstAdded) {
  ProcessStart::Add({Ring::Game, "Twice", [] { ++firstResets; }});
  ProcessStart::Add({Ring::Game, "Twice", [] { ++secondResets; }});
  const int before = firstResets;
  ProcessStart::ResetAll();
  EXPECT_EQ(firstResets, before + 1);
  EXPECT_EQ(secondResets, 0);
  const std::vector<std::string> holders = ProcessStart::Holders();
  EXPECT_EQ(std::count(holders.begin(), holders.end(), "Game:Twice"), 1);
}

}  // namespace
