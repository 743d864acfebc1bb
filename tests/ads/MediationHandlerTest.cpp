#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "ads/MediationHandler.h"

namespace {

// Writes every call it receives as "Operation" or "Operation(position)"; readiness is settable.
class RecordingHandler : public MediationHandler {
 public:
  std::vector<std::string> calls;
  bool rewardedInterstitialReady = false;
  RewardUserDelegate shownWith;  // the callback the last rewarded show received

  bool IsRewardedAdReady() const override { return false; }
  bool IsRewardedInterstitialAdReady() const override { return rewardedInterstitialReady; }
  bool IsMediumBannerReady() const override { return false; }
  bool IsSmallBannerReady() const override { return false; }
  bool IsSmallAdaptiveBannerReady() const override { return false; }
  bool IsSmallSmartBannerReady() const override { return false; }
  bool IsVideoAdReady() const override { return false; }
  bool IsInterstitialAdReady() override { return false; }
  bool IsInterstitial_Set2AdReady() override { return false; }
  bool IsStaticInterstitialAdReady() const override { return false; }

  void LoadSmallBanner() override { calls.push_back("LoadSmallBanner"); }
  void LoadMediumBanner() override { calls.push_back("LoadMediumBanner"); }
  void LoadSmallAdaptiveBanner() override { calls.push_back("LoadSmallAdaptiveBanner"); }
  void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
  void LoadInterstitial_Set2() override { calls.push_back("LoadInterstitial_Set2"); }
  void LoadStaticInterstitial() override { calls.push_back("LoadStaticInterstitial"); }
  void LoadVideo() override { calls.push_back("LoadVideo"); }
  void LoadRewardedVideo() override { calls.push_back("LoadRewardedVideo"); }
  void LoadRewardedInterstitial() override { calls.push_back("LoadRewardedInterstitial"); }
  void LoadAppOpenAd() override { calls.push_back("LoadAppOpenAd"); }
  void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
  void ShowInterstitial_Set2() override { calls.push_back("ShowInterstitial_Set2"); }
  void ShowStaticInterstitial() override { calls.push_back("ShowStaticInterstitial"); }
  void ShowVideo() override { calls.push_back("ShowVideo"); }
  void ShowSmallBanner(ads::AdPosition p) override { calls.push_back(At("ShowSmallBanner", p)); }
  void ShowSmallAdaptiveBanner(ads::AdPosition p) override { calls.push_back(At("ShowSmallAdaptiveBanner", p)); }
  void ShowSmallSmartBanner(ads::AdPosition p) override { calls.push_back(At("ShowSmallSmartBanner", p)); }
  void ShowMediumBanner(ads::AdPosition p) override { calls.push_back(At("ShowMediumBanner", p)); }
  void HideSmallBannerEvent() override { calls.push_back("HideSmallBannerEvent"); }
  void HideSmallAdaptiveBannerEvent() override { calls.push_back("HideSmallAdaptiveBannerEvent"); }
  void HideSmallSmartBannerEvent() override { calls.push_back("HideSmallSmartBannerEvent"); }
  void HideMediumBannerEvent() override { calls.push_back("HideMediumBannerEvent"); }
  void ShowRewardedVideo(RewardUserDelegate reward) override {
    calls.push_back("ShowRewardedVideo");
    shownWith = std::move(reward);
  }
  void ShowRewardedInterstitialAd(RewardUserDelegate reward) override {
    calls.push_back("ShowRewardedInterstitialAd");
    shownWith = std::move(reward);
  }
  void ShowAppOpenAd() override { calls.push_back("ShowAppOpenAd"); }
  void showLoading() override { calls.push_back("showLoading"); }

 private:
  static std::string At(const char* name, ads::AdPosition p) {
    return std::string(name) + "(" + std::to_string(static_cast<int>(p)) + ")";
  }
};

using MediationHandlerTest = AdsTest;

// What a button or the console reaches by each name: the screens' older names land on the
// operation they stand for.
TEST_F(MediationHandlerTest, EveryNamedOperationReachesItsOperation) {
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
    handler.calls.clear();
    const Operation* op = handler.FindOperation(c.name);
    ASSERT_NE(op, nullptr) << c.name;
    EXPECT_EQ(op->Call(c.arg), "") << c.name;
    EXPECT_EQ(handler.calls, std::vector<std::string>{c.expected}) << c.name;
  }
  EXPECT_EQ(handler.OperationNames().size(), std::size(cases));
}

TEST_F(MediationHandlerTest, ABannerPositionOutsideZeroToSixIsRefused) {
  RecordingHandler handler;
  for (const int code : {-1, 7}) {
    EXPECT_THROW(handler.FindOperation("ShowMbanner")->Call(code), std::out_of_range) << code;
    EXPECT_THROW(handler.FindOperation("ShowSmallBanner")->Call(code), std::out_of_range) << code;
  }
  EXPECT_NE(handler.FindOperation("ShowSmallBanner")->Call(OperationArg{}), "");  // a position is required
  EXPECT_TRUE(handler.calls.empty());
}

TEST_F(MediationHandlerTest, ARewardedAskShowsWhenReadyAndOtherwiseOnlyLoads) {
  RecordingHandler handler;
  int rewarded = 0;
  handler.rewardedInterstitialReady = true;
  handler.showRewardedVideoAd([&] { ++rewarded; });
  EXPECT_EQ(handler.calls, std::vector<std::string>{"ShowRewardedInterstitialAd"});
  ASSERT_TRUE(handler.shownWith);
  handler.shownWith();
  EXPECT_EQ(rewarded, 1);  // the player's reward is the callback handed in

  handler.calls.clear();
  handler.shownWith = nullptr;
  handler.rewardedInterstitialReady = false;
  handler.showRewardedVideoAd([&] { ++rewarded; });
  EXPECT_EQ(handler.calls, std::vector<std::string>{"LoadRewardedInterstitial"});
  EXPECT_FALSE(handler.shownWith);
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
  for (AdLoadingStatus* s : statuses) *s = AdLoadingStatus::Loading;
  MediationHandler::ResetForProcessStart();
  for (std::size_t i = 0; i < std::size(statuses); ++i)
    EXPECT_EQ(*statuses[i], AdLoadingStatus::NotLoaded) << "status " << i;
}

}  // namespace
