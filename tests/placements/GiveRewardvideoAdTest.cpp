#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ads/SandboxManager.h"
#include "ads/AdmobAdsManager.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Text.h"
#include "game/StoredKeys.h"
#include "placements/GiveRewardvideoAd.h"
#include "sdk/Device.h"

namespace {

using Lines = std::vector<std::string>;
using Fields = std::vector<std::string>;
using ads::AdKind;

const char* const kHigh = "ADMOB_REWARDED_AD_ID_High_ECPM";
const char* const kMedium = "ADMOB_REWARDED_AD_ID_Medium_ECPM";
const char* const kLow = "ADMOB_REWARDED_AD_ID_Low_ECPM";
const char* const kMediumBanner = "ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM";
const char* const kSmallBanner = "ADMOB_BANNER_AD_ID_HIGH__ECPM";

// What the player sees of the panel at one moment after the reward button was pressed.
struct Moment {
  double at;  // real seconds after the press
  std::string view;
};

// The double-cash panel on a mission result screen of the game-play scene, with the real ad
// manager on the sandbox network behind it. The panel is built closed; Open() enables it as the
// result dialog does. The result screen freezes the game, so every test runs at game speed 0.
class GiveRewardvideoAdTest : public SandboxManagerTest {
 protected:
  GiveRewardvideoAdTest() {
    PlayerPrefs::Use(store_.get());
    EnterScene(3);
    Build();
    Time::timeScale = 0;
  }
  ~GiveRewardvideoAdTest() override { PlayerPrefs::Use(nullptr); }

  void Open() { root->SetActive(true); }
  void Close() { root->SetActive(false); }

  // The player presses the reward button; the moments of a timeline count from here.
  void Press() {
    ASSERT_EQ(Pointer::Click(panel->RewardButton->gameObject()), "");
    pressedAt_ = Time::unscaledTime;
  }
  // Whole frames until `seconds` of real time have passed since the press.
  void RunTo(double seconds) {
    while (Time::unscaledTime < pressedAt_ + seconds - 1e-6) Frame();
  }
  // Each moment's view holds from its time on, and the one before it up to the frame before.
  void ExpectTimeline(const std::vector<Moment>& moments) {
    std::string before = moments.front().view;
    for (const Moment& m : moments) {
      if (m.at > 0) {
        RunTo(m.at - kFrame);
        EXPECT_EQ(View(), before) << "a frame before " << m.at << " s";
      }
      RunTo(m.at);
      EXPECT_EQ(View(), m.view) << "at " << m.at << " s";
      before = m.view;
    }
  }

  // The parts of the panel on screen, in a fixed order; the counter with its digit.
  std::string View() const {
    std::string view;
    const auto add = [&view](const GameObject* g, const std::string& word) {
      if (g && g->activeInHierarchy()) view += (view.empty() ? "" : " ") + word;
    };
    add(panel->LoadingPanel, "cover");
    add(panel->loadCircle, "circle");
    add(&panel->LoadingCounterText->gameObject(), "counter=" + panel->LoadingCounterText->text);
    add(panel->loadingVideoText, "loading");
    add(panel->internetprob, "nointernet");
    add(panel->videoLoadingFailed, "failed");
    add(&panel->RewardButton->gameObject(), "button");
    add(panel->LevelReward, "level");
    add(panel->NewReward, "new");
    return view;
  }

  static int Stored(std::string_view key) { return PlayerPrefs::GetInt(key); }

  GameObject* root = nullptr;
  GiveRewardvideoAd* panel = nullptr;

 private:
  // The scene's layout: the cover over the panel holds the spinner, the messages and the
  // counter; the level block and the reward button sit on the panel itself.
  void Build() {
    root = engine.activeScene()->CreateRoot("DoubleCash");
    root->SetActive(false);
    panel = root->AddComponent<GiveRewardvideoAd>();
    const auto part = [](GameObject* parent, const char* name, bool shown) {
      GameObject* g = parent->AddChild(name);
      g->SetActive(shown);
      return g;
    };
    GameObject* cover = panel->LoadingPanel = part(root, "LoadingPanel", false);
    panel->loadCircle = part(cover, "loadCircle", true);
    panel->internetprob = part(cover, "internetprob", false);
    panel->loadingVideoText = part(cover, "loadingVideoText", true);
    panel->videoLoadingFailed = part(cover, "videoLoadingFailed", false);
    panel->LoadingCounterText = part(cover, "LoadingCounterText", true)->AddComponent<Text>();
    panel->currRewardText = part(root, "currRewardText", true)->AddComponent<Text>();
    panel->TotalCash = part(root, "TotalCash", true)->AddComponent<Text>();
    panel->LevelReward = part(root, "LevelReward", true);
    panel->NewReward = part(root, "NewReward", false);
    panel->NewRewardText = part(panel->NewReward, "NewRewardText", true)->AddComponent<Text>();
    panel->RewardButton = part(root, "RewardButton", true)->AddComponent<Button>();
    panel->RewardButton->onClick.AddListener([target = Ref<GiveRewardvideoAd>(panel)] {
      if (target) target->FindOperation("WatchRevardVideo")->Call({});
    });
  }

  std::unique_ptr<PrefsStore> store_ = PrefsStore::OpenInMemory();
  double pressedAt_ = 0;
};

TEST_F(GiveRewardvideoAdTest, OpeningShowsTheLevelCashAddsItToTheTotalAndArmsOnePayment) {
  struct Case {
    const char* name;
    bool written;  // whether "Cash" was stored at all
    int cash, total;
    const char* shown;
    const char* totalShown;
    const char* paidShown;
    const char* paidTotalShown;
    int paidTotal;
  };
  const Case cases[] = {
      // Nothing writes the key in the Part's own flow: the panel shows and pays 0.
      {"never written", false, 0, 500, "0  Cash", "500  TotalCash", "0  Cash", "500  Total Cash", 500},
      {"150", true, 150, 500, "150  Cash", "650  TotalCash", "450  Cash", "1100  Total Cash", 1100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    if (c.written) PlayerPrefs::SetInt(StoredKeys::Cash, c.cash);
    PlayerPrefs::SetInt(StoredKeys::TotalCash, c.total);
    panel->OneTimeReward = false;  // left so by an earlier payment
    Open();
    EXPECT_EQ(panel->currRewardText->text, c.shown);
    EXPECT_EQ(panel->TotalCash->text, c.totalShown);
    EXPECT_EQ(Stored(StoredKeys::TotalCash), c.total + c.cash);
    EXPECT_EQ(Stored(StoredKeys::Showing2XRewarded), 1);
    EXPECT_TRUE(panel->OneTimeReward);
    EXPECT_EQ(View(), "button level");

    Forget();
    panel->GiveReward();
    EXPECT_EQ(NewLines(), (Lines{"Coungratulation", "Coungratulation   reward is given"}));
    EXPECT_EQ(panel->NewRewardText->text, c.paidShown);
    EXPECT_EQ(panel->TotalCash->text, c.paidTotalShown);
    EXPECT_EQ(Stored(StoredKeys::TotalCash), c.paidTotal);
    EXPECT_EQ(View(), "level new");
    EXPECT_FALSE(panel->OneTimeReward);
    Close();
  }
}

TEST_F(GiveRewardvideoAdTest, ASecondRewardPaysNothingUntilThePanelIsOpenedAgain) {
  PlayerPrefs::SetInt(StoredKeys::Cash, 100);
  Open();  // total 100
  panel->GiveReward();  // 400
  ASSERT_EQ(Stored(StoredKeys::TotalCash), 400);
  Forget();
  panel->GiveReward();
  EXPECT_EQ(NewLines(), Lines{"Coungratulation"});
  EXPECT_EQ(Stored(StoredKeys::TotalCash), 400);
  EXPECT_EQ(panel->TotalCash->text, "400  Total Cash");
  EXPECT_EQ(panel->NewRewardText->text, "300  Cash");

  Close();
  Open();  // the level cash once more: 500
  EXPECT_EQ(panel->TotalCash->text, "500  TotalCash");
  EXPECT_EQ(View(), "button level") << "the reward block hides, the button is back";
  Forget();
  panel->GiveReward();
  EXPECT_EQ(NewLines(), (Lines{"Coungratulation", "Coungratulation   reward is given"}));
  EXPECT_EQ(Stored(StoredKeys::TotalCash), 800);
}

// The manager holds a video when the player asks: it is shown at once, the cover shuts 1 s + 0.5 s
// later and the medium banner returns at bottom-left; closing the video with its reward pays
// three times the level cash.
TEST_F(GiveRewardvideoAdTest, AVideoAtOnceShutsTheCoverAfterOneAndAHalfSecondsAndItsRewardPaysTriple) {
  Answer(kHigh, true);
  Answer(kMediumBanner, true);
  Answer(kSmallBanner, true);
  manager->ShowMediumBanner(ads::AdPosition::Center);
  manager->ShowSmallBanner(ads::AdPosition::Top);
  ASSERT_EQ(VisibleBanners(), (Fields{kSmallBanner, kMediumBanner}));
  PlayerPrefs::SetInt(StoredKeys::Cash, 200);
  PlayerPrefs::SetInt(StoredKeys::TotalCash, 1000);
  Open();
  ASSERT_EQ(panel->TotalCash->text, "1200  TotalCash");

  Press();
  EXPECT_EQ(OnScreen(), kHigh);
  EXPECT_EQ(Stored(StoredKeys::Showing2XRewarded), 0) << "the manager says a video is showing";
  EXPECT_EQ(Stored(StoredKeys::LoadReward), 1);
  EXPECT_TRUE(VisibleBanners().empty()) << "no banner over the video";
  ExpectTimeline({{0, "cover circle counter=8 loading level"}, {1.5, "level"}});
  EXPECT_EQ(Time::timeScale, 0.f) << "the game stayed frozen throughout";
  EXPECT_EQ(VisibleBanners(), Fields{kMediumBanner});
  for (const ads::ShownBanner& b : Banners()) {
    if (b.unit == kMediumBanner) {
      EXPECT_EQ(b.position, static_cast<int>(ads::AdPosition::BottomLeft));
    }
  }

  Forget();
  ASSERT_EQ(network->Close(true), "");
  Frame();
  EXPECT_TRUE(InOrder(NewLines(), {"Coungratulation", "Coungratulation   reward is given"}));
  EXPECT_EQ(panel->NewRewardText->text, "600  Cash");
  EXPECT_EQ(panel->TotalCash->text, "1800  Total Cash");
  EXPECT_EQ(Stored(StoredKeys::TotalCash), 1800);
  EXPECT_EQ(View(), "level new");
}

// No video anywhere: the manager is asked for one again at 1 s, the counter runs down from 8, the
// second show at "1" finds nothing, and the failure message stands for 2 s before the button
// returns with the level's reward.
TEST_F(GiveRewardvideoAdTest, NoVideoCountsDownShowsTheFailureAndGivesTheButtonBack) {
  // Every tier fails, so nothing is loading and the load at 1 s goes out.
  Answer(kHigh, false);
  Answer(kMedium, false);
  Answer(kLow, false);
  ASSERT_TRUE(Pending(AdKind::Rewarded).empty());
  PlayerPrefs::SetInt(StoredKeys::Cash, 50);
  Open();
  panel->LevelReward->SetActive(false);  // the scene may keep it out of view while the cover is up
  Forget();
  Press();
  EXPECT_EQ(OnScreen(), "");
  EXPECT_EQ(Stored(StoredKeys::LoadReward), 0);
  EXPECT_TRUE(NewRequests(AdKind::Rewarded).empty());
  RunTo(1);
  EXPECT_EQ(NewRequests(AdKind::Rewarded), Fields{kHigh}) << "the countdown asks for a video";
  ExpectTimeline({
      {1, "cover circle counter=8 loading"},
      {1.5, "cover circle counter=7 loading"},
      {3, "cover circle counter=6 loading"},
      {4.5, "cover circle counter=5 loading"},
      {6, "cover circle counter=4 loading"},
      {7.5, "cover circle counter=3 loading"},
      {9, "cover circle counter=2 loading"},
      {10, "cover circle counter=1 loading"},
      {11, "cover circle counter=0 failed"},
      {13, "button level"},
  });
  EXPECT_TRUE(InOrder(NewLines(), {"GG >> Admob:rad:ShowCall", "Reward 00000000000000000000000",
                                   "GG >> Admob:rad:ShowCall", "Reward 00000000000000000000000"}));
  EXPECT_EQ(Stored(StoredKeys::TotalCash), 50) << "nothing paid";
  EXPECT_TRUE(panel->OneTimeReward);
  EXPECT_FALSE(Logging::Contains("Coungratulation"));

  // The panel is ready again: a second press starts over from "8".
  Press();
  EXPECT_EQ(View(), "cover circle counter=8 loading level");
}

// The video arrives while the cover counts: the second show at "1" plays it, the cover shuts at
// "0", and the reward is paid when the player closes the video.
TEST_F(GiveRewardvideoAdTest, AVideoThatArrivesDuringTheCountdownIsShownAtOneAndPays) {
  PlayerPrefs::SetInt(StoredKeys::Cash, 10);
  Open();
  Press();
  EXPECT_EQ(OnScreen(), "") << "the start-up request is still out";
  RunTo(5);
  Answer(kHigh, true);
  RunTo(10 - kFrame);
  EXPECT_EQ(OnScreen(), "");
  RunTo(10);
  EXPECT_EQ(OnScreen(), kHigh);
  EXPECT_EQ(View(), "cover circle counter=1 loading level");
  RunTo(11);
  EXPECT_EQ(View(), "level") << "the cover shuts, no failure message";
  ASSERT_EQ(network->Close(true), "");
  Frame();
  EXPECT_EQ(Stored(StoredKeys::TotalCash), 40);
  EXPECT_EQ(View(), "level new");
}

TEST_F(GiveRewardvideoAdTest, NoNetworkSaysSoForTwoSecondsThenGivesTheButtonBack) {
  Device::SetReachable(false);
  Open();
  Forget();
  Press();
  ExpectTimeline({
      {0, "cover circle loading level"},
      {2, "cover nointernet level"},
      {4, "button level"},
  });
  EXPECT_EQ(NewLines(), Lines{"Error. Check internet connection!"}) << "the manager is not asked";
  EXPECT_EQ(OnScreen(), "");
}

// The manager keeps the callback after the panel has gone (the player left the result screen
// while the video played): the reward then finds no panel and pays nothing.
TEST_F(GiveRewardvideoAdTest, ARewardAfterThePanelWasDestroyedPaysNothing) {
  Answer(kHigh, true);
  PlayerPrefs::SetInt(StoredKeys::Cash, 100);
  Open();
  Press();
  ASSERT_EQ(OnScreen(), kHigh);
  Object::Destroy(root);
  Frame();
  Forget();
  ASSERT_EQ(network->Close(true), "");
  Frame();
  EXPECT_TRUE(InOrder(NewLines(), {"GG >> give reward to user after watching rAd_H_Ecpm"}));
  EXPECT_FALSE(Logging::Contains("Coungratulation"));
  EXPECT_EQ(Stored(StoredKeys::TotalCash), 100);
}

TEST_F(GiveRewardvideoAdTest, WithoutAnAdManagerTheCountdownRunsOutToTheButton) {
  Object::Destroy(&manager->gameObject());
  Frame();
  ASSERT_EQ(AdmobAdsManager::Instance, nullptr);
  Open();
  Press();
  RunTo(11);
  EXPECT_EQ(View(), "cover circle counter=0 failed level");
  RunTo(13);
  EXPECT_EQ(View(), "button level");
}

}  // namespace
