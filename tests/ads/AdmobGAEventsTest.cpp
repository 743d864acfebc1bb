/*
 * Pins the numbers and names of the analytics events, the names of the loading statuses, and what
 * the reporting helper logs and records. The event tests compare NameOf with fixed values and then
 * check the whole name table for size and duplicates. The helper tests send events through GA_Log
 * and read the results back from the log and from the recorded list, which keeps every report even
 * when nothing is logged. That list and the log are process-wide, and the AdsTest fixture clears
 * them around each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AdsFixture.h"
#include "ads/AdLoadingStatus.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/AdmobGAEvents.h"

namespace {

// One event number and the name that must belong to it.
struct EventCase {
  int value;
  std::string_view name;
};

// The first and last value of every block: a name slipped in or dropped anywhere shifts a
// boundary after it, and the dashboards would file every later event under the wrong name.
TEST(AdmobGAEventsTest, EveryBlockStartsAndEndsAtItsFixedNumber) {
  // Example: with one name dropped at 30, AppOpenAdLoadedLow moves from 37 to 36, and the row for
  // 37 finds ShowInterstitialAdHigh instead. Later rows fail as well, so the first failing row
  // shows the block to look in. New events belong after 229, with a new row here.
  const EventCase cases[] = {
      {0, "Initializing"},
      {1, "Initialized"},
      {2, "LoadInterstitialHighAd"},
      {19, "LoadAppOpenLowAd"},
      {20, "InterstitialAdLoadedHigh"},
      {37, "AppOpenAdLoadedLow"},
      {38, "ShowInterstitialAdHigh"},
      {55, "ShowAppOpenAdLow"},
      {56, "InterstitialAdWillDisplayHigh"},
      {73, "AppOpenAdWillDisplayLow"},
      {74, "InterstitialAdDisplayedHigh"},
      {91, "AppOpenAdDisplayedLow"},
      {92, "InterstitialAdNoInventoryHigh"},
      {109, "AppOpenAdNoInventorylow"},
      {110, "RewardedAdStarted_H_ECPM"},
      {118, "RewardedInterstitialAdReward_L_ECPM"},
      {119, "InterstitialAdClicked"},
      {128, "AppOpenAdClicked_L_ECPM"},
      {129, "InterstitialAdClosed_High_ECPM"},
      {146, "AppOpenAdClosed_Low_ECPM"},
      {147, "AdaptersInitialized"},
      {149, "RewardedAdFailedToShow"},
      {150, "LoadSmallBanner_H_Ecpm"},
      {161, "LoadMediumBanner_L_Ecpm"},
      {162, "ShowSmallBanner_H_Ecpm"},
      {173, "ShowMediumBanner_L_Ecpm"},
      {174, "SmallBannerLoaded_H_Ecpm"},
      {185, "MediumBannerLoaded_L_Ecpm"},
      {186, "SmallBannerNoInventory_H_Ecpm"},
      {197, "MediumBannerNoInventory_L_Ecpm"},
      {198, "SmallBannerDisplayed_H_Ecpm"},
      {209, "MediumBannerDisplayed_L_Ecpm"},
      {210, "SmallBannerClicked"},
      {213, "MediumBannerClicked"},
      {214, "SmallBannerClosed_H_Ecpm"},
      {225, "MediumBannerClosed_L_Ecpm"},
      {226, "SmallBannerOflline"},
      {229, "RewardOFline"},
  };
  for (const EventCase& c : cases)
    EXPECT_EQ(NameOf(static_cast<AdmobGAEvents>(c.value)), c.name) << "value " << c.value;
  // These two sit between the ends of the last block, 226 and 229, and the log test below depends
  // on them, so their numbers are pinned one by one.
  EXPECT_EQ(static_cast<int>(AdmobGAEvents::InterstialOffline), 227);
  EXPECT_EQ(static_cast<int>(AdmobGAEvents::StaticInterstialOffline), 228);
}

TEST(AdmobGAEventsTest, TheTableHas230DistinctNamesAndNothingPastIt) {
  const auto names = AdmobGAEventNames();
  ASSERT_EQ(names.size(), 230u);
  // A set drops repeats, so a size of 230 means no name occurs twice.
  const std::set<std::string_view> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), 230u);
  // An empty name is NameOf's answer for a value outside the table, so no real event may have one.
  EXPECT_EQ(distinct.count(""), 0u);
  // The first value past the table and the first below it: both ends of the range check, with a
  // negative value answered like one too large.
  EXPECT_EQ(NameOf(static_cast<AdmobGAEvents>(230)), "");
  EXPECT_EQ(NameOf(static_cast<AdmobGAEvents>(-1)), "");
}

TEST(AdLoadingStatusTest, NamesAreTheEnumerators) {
  EXPECT_EQ(NameOf(AdLoadingStatus::NotLoaded), "NotLoaded");
  EXPECT_EQ(NameOf(AdLoadingStatus::Loading), "Loading");
  EXPECT_EQ(NameOf(AdLoadingStatus::Loaded), "Loaded");
  EXPECT_EQ(NameOf(AdLoadingStatus::NoInventory), "NoInventory");
  EXPECT_EQ(static_cast<int>(AdLoadingStatus::NoInventory), 3);
  // One past NoInventory, the last status, gives an empty name.
  EXPECT_EQ(NameOf(static_cast<AdLoadingStatus>(4)), "");
}

using AdmobGA_HelperTest = AdsTest;

TEST_F(AdmobGA_HelperTest, OnlyTheTwoOfflineShowsReachTheLog) {
  struct Case {
    AdmobGAEvents event;
    const char* line;  // null: nothing logged
  };
  // The events tried cover both logged ones, 227 and 228, their direct neighbours 226 and 229, and
  // two from elsewhere in the enum.
  const Case cases[] = {
      {AdmobGAEvents::InterstialOffline, "GG >> Admob_iad_ShowCall_Offline"},
      {AdmobGAEvents::StaticInterstialOffline, "GG >> Admob_iadStatic_ShowCall_Offline"},
      {AdmobGAEvents::Initializing, nullptr},
      {AdmobGAEvents::SmallBannerOflline, nullptr},  // the neighbours of the two
      {AdmobGAEvents::RewardOFline, nullptr},
      {AdmobGAEvents::InterstitialAdClicked, nullptr},
  };
  for (const Case& c : cases) {
    // Taking the count first means that Lines(before) returns just what this call added, whatever
    // earlier rows logged.
    const std::size_t before = Logging::LineCount();
    AdmobGA_Helper::GA_Log(c.event);
    const std::vector<std::string> lines = Logging::Lines(before);
    if (c.line)
      EXPECT_EQ(lines, std::vector<std::string>{c.line}) << NameOf(c.event);
    else
      EXPECT_TRUE(lines.empty()) << NameOf(c.event);
  }
}

TEST_F(AdmobGA_HelperTest, EveryReportIsRecordedInOrderRepeatsIncluded) {
  using E = AdmobGAEvents;
  AdmobGA_Helper::GA_Log(E::Initializing);
  AdmobGA_Helper::GA_Log(E::LoadMediumBanner_H_Ecpm);
  // The mark is 2 here, the number of reports so far; passed to Reported it skips those two and
  // returns the three that follow.
  const std::size_t mark = AdmobGA_Helper::ReportedCount();
  AdmobGA_Helper::GA_Log(E::MediumBannerNoInventory_H_Ecpm);
  AdmobGA_Helper::GA_Log(E::LoadMediumBanner_M_Ecpm);
  // Sent twice on purpose: a repeat is a second report and must not be merged with the first.
  AdmobGA_Helper::GA_Log(E::LoadMediumBanner_M_Ecpm);

  EXPECT_EQ(AdmobGA_Helper::Reported(),
            (std::vector<E>{E::Initializing, E::LoadMediumBanner_H_Ecpm, E::MediumBannerNoInventory_H_Ecpm,
                            E::LoadMediumBanner_M_Ecpm, E::LoadMediumBanner_M_Ecpm}));
  EXPECT_EQ(AdmobGA_Helper::Reported(mark),
            (std::vector<E>{E::MediumBannerNoInventory_H_Ecpm, E::LoadMediumBanner_M_Ecpm,
                            E::LoadMediumBanner_M_Ecpm}));
  // A start beyond the five recorded reports gives an empty list, not an error.
  EXPECT_TRUE(AdmobGA_Helper::Reported(99).empty());

  AdmobGA_Helper::ResetForProcessStart();
  EXPECT_EQ(AdmobGA_Helper::ReportedCount(), 0u);
  EXPECT_TRUE(AdmobGA_Helper::Reported().empty());
}

}  // namespace
