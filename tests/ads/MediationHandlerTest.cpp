/*
 * Checks the mediation handler from its callers' side, with a recording handler noting what each
 * call reaches. Operations are looked up by name and called with an optional position; the answer
 * is a string that is empty on success, and a position code out of range throws. The last two
 * tests leave the names aside: one follows a reward callback through the handler, the other resets
 * the static load statuses, which the whole process shares.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "RecordingManager.h"
#include "ads/MediationHandler.h"

namespace {

using MediationHandlerTest = AdsTest;

// What a button or the console reaches by each name: the screens' older names land on the
// operation they stand for.
TEST_F(MediationHandlerTest, EveryNamedOperationReachesItsOperation) {
  // One row per name. The expected text carries the position in brackets where one is passed, so
  // "ShowMbanner" with 6 must record "ShowMediumBanner(6)".
  struct Case {
    const char* name;
    OperationArg arg;
    const char* expected;
  };
  const Case cases[] = {
      {"LoadSmallBanner", {}, "LoadSmallBanner"},
      {"LoadMediumBanner", {}, "LoadMediumBanner"},
      {"LoadSmallAdaptiveBanner", {}, "LoadSmallAdaptiveBanner"},
      {"LoadInterstitial", {}, "LoadInterstitial"},
      {"LoadInterstitial_Set2", {}, "LoadInterstitial_Set2"},
      {"LoadStaticInterstitial", {}, "LoadStaticInterstitial"},
      {"LoadVideo", {}, "LoadVideo"},
      {"LoadRewardedVideo", {}, "LoadRewardedVideo"},
      {"LoadRewardedInterstitial", {}, "LoadRewardedInterstitial"},
      {"LoadAppOpenAd", {}, "LoadAppOpenAd"},
      {"ShowInterstitial", {}, "ShowInterstitial"},
      {"ShowInterstitial_Set2", {}, "ShowInterstitial_Set2"},
      {"ShowStaticInterstitial", {}, "ShowStaticInterstitial"},
      {"ShowVideo", {}, "ShowVideo"},
      {"HideSmallBannerEvent", {}, "HideSmallBannerEvent"},
      {"HideSmallAdaptiveBannerEvent", {}, "HideSmallAdaptiveBannerEvent"},
      {"HideSmallSmartBannerEvent", {}, "HideSmallSmartBannerEvent"},
      {"HideMediumBannerEvent", {}, "HideMediumBannerEvent"},
      {"ShowAppOpenAd", {}, "ShowAppOpenAd"},
      {"showLoading", {}, "showLoading"},
      {"hideSmallBanner", {}, "HideSmallBannerEvent"},
      {"HideSmallAdaptiveBanner", {}, "HideSmallAdaptiveBannerEvent"},
      {"hideMediumBanner", {}, "HideMediumBannerEvent"},
      {"ShowSmallBanner", 0, "ShowSmallBanner(0)"},  // top, the lowest code
      {"ShowSmallAdaptiveBanner", 1, "ShowSmallAdaptiveBanner(1)"},
      {"ShowSmallSmartBanner", 5, "ShowSmallSmartBanner(5)"},
      {"ShowMediumBanner", 6, "ShowMediumBanner(6)"},  // centre, the highest code
      {"ShowSbanner", 1, "ShowSmallBanner(1)"},
      {"showSAdaptiveBanner", 4, "ShowSmallAdaptiveBanner(4)"},
      {"ShowMbanner", 6, "ShowMediumBanner(6)"},
  };
  RecordingHandler handler;
  for (const Case& c : cases) {
    // Empties the record first, so the comparison below sees this row's call alone.
    handler.Take();
    const Operation* op = handler.FindOperation(c.name);
    // Asserted rather than expected, because the next line dereferences it.
    ASSERT_NE(op, nullptr) << c.name;
    EXPECT_EQ(op->Call(c.arg), "") << c.name;
    EXPECT_EQ(handler.Names(), std::vector<std::string>{c.expected}) << c.name;
  }
  // The table holds 30 distinct names, so equal counts mean that no name went untested;
  // registering another operation fails here until it gets a row.
  EXPECT_EQ(handler.OperationNames().size(), std::size(cases));
}

TEST_F(MediationHandlerTest, ABannerPositionOutsideZeroToSixIsRefused) {
  RecordingHandler handler;
  // The neighbours of the accepted range, whose ends 0 and 6 are passed in the table above.
  for (const int code : {-1, 7}) {
    EXPECT_THROW(handler.FindOperation("ShowMbanner")->Call(code), std::out_of_range) << code;
    EXPECT_THROW(handler.FindOperation("ShowSmallBanner")->Call(code), std::out_of_range) << code;
  }
  // A missing position comes back as a message, not as an exception.
  EXPECT_NE(handler.FindOperation("ShowSmallBanner")->Call(OperationArg{}), "");  // a position is required
  EXPECT_TRUE(handler.Names().empty());
}

TEST_F(MediationHandlerTest, ARewardedAskShowsWhenReadyAndOtherwiseOnlyLoads) {
  RecordingHandler handler;
  int rewarded = 0;
  handler.rewardedInterstitialReady = true;
  handler.showRewardedVideoAd([&] { ++rewarded; });
  EXPECT_EQ(handler.Names(), std::vector<std::string>{"ShowRewardedInterstitialAd"});
  ASSERT_TRUE(handler.reward);
  handler.reward();
  EXPECT_EQ(rewarded, 1);  // the player's reward is the callback handed in

  handler.Take();
  // Cleared so that the check below proves the second ask stored no callback, instead of finding
  // the first one.
  handler.reward = nullptr;
  handler.rewardedInterstitialReady = false;
  handler.showRewardedVideoAd([&] { ++rewarded; });
  EXPECT_EQ(handler.Names(), std::vector<std::string>{"LoadRewardedInterstitial"});
  EXPECT_FALSE(handler.reward);
  EXPECT_EQ(rewarded, 1);
}

TEST_F(MediationHandlerTest, EveryStatusStartsNotLoadedAgainAtProcessStart) {
  AdLoadingStatus* statuses[] = {
      &MediationHandler::iAdStatus,          &MediationHandler::iAdSet2Status,
      &MediationHandler::iAdStatusStatic,    &MediationHandler::smallBannerStatus,
      &MediationHandler::smallAdaptiveBannerStatus, &MediationHandler::smallSmartBannerStatus,
      &MediationHandler::mediumBannerStatus, &MediationHandler::vAdStatus,
      &MediationHandler::rAdStatus,          &MediationHandler::riAdStatus,
      &MediationHandler::aoAdStatus,
  };
  // Loading differs from the value expected after the reset, so a status the reset skips is
  // caught. The list is kept by hand: a new status is checked only once it is added here.
  for (AdLoadingStatus* s : statuses) *s = AdLoadingStatus::Loading;
  MediationHandler::ResetForProcessStart();
  for (std::size_t i = 0; i < std::size(statuses); ++i)
    EXPECT_EQ(*statuses[i], AdLoadingStatus::NotLoaded) << "status " << i;
}

}  // namespace
