/*
 * Checks that a process-start reset puts the ad switches and the two lists back as they were at
 * launch. One table of field pointers and starting values drives the test: it is read against the
 * untouched fields, used to turn each of them over, and read again after the reset. The name in a
 * row only labels a failure.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/VRK_AdIDs.h"

namespace {

using VRK_AdIDsTest = AdsTest;

// A switch the reset forgets would carry one run's remote settings into the next launch.
TEST_F(VRK_AdIDsTest, EverySwitchReturnsToItsStartingValue) {
  struct Case {
    const char* name;
    bool* field;
    bool starts;
  };
  const Case cases[] = {
      {"IfUseSmallBanner", &VRK_AdIDs::IfUseSmallBanner, true},
      {"IfUseMRec", &VRK_AdIDs::IfUseMRec, true},
      {"IfUseInetstitial", &VRK_AdIDs::IfUseInetstitial, true},
      {"IfUseInterinsidegameplay", &VRK_AdIDs::IfUseInterinsidegameplay, true},
      {"IfUseInterbeforegameplay", &VRK_AdIDs::IfUseInterbeforegameplay, true},
      {"IfUseMRecinsidegameplay", &VRK_AdIDs::IfUseMRecinsidegameplay, true},
      {"IfUseMRecbeforegameplay", &VRK_AdIDs::IfUseMRecbeforegameplay, true},
      {"IfMRecUseNewRequest", &VRK_AdIDs::IfMRecUseNewRequest, true},
      {"Check_Banner", &VRK_AdIDs::Check_Banner, true},
      {"Check_FullScreen", &VRK_AdIDs::Check_FullScreen, true},
      {"Check_Native", &VRK_AdIDs::Check_Native, true},
      {"Check_Firebase", &VRK_AdIDs::Check_Firebase, false},
      {"UseCrossPermotion", &VRK_AdIDs::UseCrossPermotion, false},
      {"CanUseCPonfailedtoloadInter", &VRK_AdIDs::CanUseCPonfailedtoloadInter, true},
      {"CanUseCPonfailedtoloadMRec", &VRK_AdIDs::CanUseCPonfailedtoloadMRec, true},
      {"CanUseCPonfailedtoloadBanner", &VRK_AdIDs::CanUseCPonfailedtoloadBanner, true},
      {"checkAdIcon", &VRK_AdIDs::checkAdIcon, false},
      {"icon_firstload", &VRK_AdIDs::icon_firstload, false},
      {"fullinters_firstload", &VRK_AdIDs::fullinters_firstload, false},
      {"icon_iterate", &VRK_AdIDs::icon_iterate, false},
      {"fullinters_iterate", &VRK_AdIDs::fullinters_iterate, false},
      {"is_ParsingDone", &VRK_AdIDs::is_ParsingDone, false},
  };
  for (const Case& c : cases) EXPECT_EQ(*c.field, c.starts) << c.name << " at launch";
  // Each switch is set to the opposite of its start, so one the reset skips shows up whichever way
  // it starts: checkAdIcon starts false, becomes true here and must be false again below. The
  // lists get an entry each for the same reason, as an empty list would pass without being
  // cleared.
  for (const Case& c : cases) *c.field = !c.starts;
  VRK_AdIDs::Iconlist = {"icon.png"};
  VRK_AdIDs::FullInst_list = {"full.png"};

  VRK_AdIDs::ResetForProcessStart();
  for (const Case& c : cases) EXPECT_EQ(*c.field, c.starts) << c.name << " after the reset";
  EXPECT_TRUE(VRK_AdIDs::Iconlist.empty());
  EXPECT_TRUE(VRK_AdIDs::FullInst_list.empty());
}

}  // namespace
