#include <climits>
#include <string>
#include <vector>

#include "AdCallFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "placements/new_AD_Call.h"

namespace {

const char* const kSmallTop = "ShowSmallBanner(0)";
const char* const kMediumBottomLeft = "ShowMediumBanner(4)";

class NewAdCallTest : public AdCallTest {
 protected:
  // One closed panel with the placement, its wait cover and two cash labels.
  void BootPanel() {
    Boot([this] {
      call = Place<new_AD_Call>("Panel");
      call->Reward = call->gameObject().AddChild("Reward");
      call->Reward->SetActive(false);
      for (const char* name : {"Cash1", "Cash2"})
        call->All_Coin.push_back(call->gameObject().AddChild(name)->AddComponent<Text>());
    });
  }
  static int Cash() { return PlayerPrefs::GetInt(StoredKeys::LevelScore); }
  bool Covered() const { return call->Reward->activeSelf(); }
  std::vector<std::string> Labels() const {
    std::vector<std::string> shown;
    for (const Text* label : call->All_Coin) shown.push_back(label->text);
    return shown;
  }

  // Every switch the component has, in the order it reads them.
  static constexpr bool new_AD_Call::*kSwitches[] = {&new_AD_Call::Bann,
                                                     &new_AD_Call::MRec,
                                                     &new_AD_Call::Inter,
                                                     &new_AD_Call::Fight,
                                                     &new_AD_Call::Shoot_Transform,
                                                     &new_AD_Call::Load_Ban,
                                                     &new_AD_Call::Load_Med_Rec,
                                                     &new_AD_Call::Load_Int,
                                                     &new_AD_Call::Load_Rew,
                                                     &new_AD_Call::Rew_AD,
                                                     &new_AD_Call::Game_Pannel};
  void SetAll(bool on) {
    for (bool new_AD_Call::*s : kSwitches) call->*s = on;
  }

  new_AD_Call* call = nullptr;
};

// What each switch asks of the manager as its panel opens, and as it closes.
TEST_F(NewAdCallTest, EachSwitchAsksItsOwnOnOpeningAndOnlyTheMediumBannerIsTakenDownOnClosing) {
  using C = new_AD_Call;
  struct Case {
    const char* name;
    bool C::*on;  // null: every switch off
    Calls opening;
    Calls closing;
  };
  const Calls fighting = {kSmallTop, "LoadInterstitial", "HideMediumBannerEvent"};
  const Case cases[] = {
      {"none", nullptr, {}, {}},
      {"Bann", &C::Bann, {kSmallTop}, {}},
      {"MRec", &C::MRec, {kMediumBottomLeft}, {"HideMediumBannerEvent"}},
      {"Inter", &C::Inter, {"ShowInterstitial"}, {}},
      {"Fight", &C::Fight, fighting, {}},
      {"Shoot_Transform", &C::Shoot_Transform, fighting, {}},
      {"Load_Ban", &C::Load_Ban, {kSmallTop}, {}},  // shows, as Bann does, despite its name
      {"Load_Med_Rec", &C::Load_Med_Rec, {"LoadMediumBanner"}, {}},
      {"Load_Int", &C::Load_Int, {"LoadInterstitial"}, {}},
      {"Load_Rew", &C::Load_Rew, {"LoadRewardedVideo"}, {}},
      {"Rew_AD", &C::Rew_AD, {}, {}},            // read by nothing
      {"Game_Pannel", &C::Game_Pannel, {}, {}},  // read by nothing
  };
  BootPanel();
  for (const Case& c : cases) {
    SetAll(false);
    if (c.on) call->*c.on = true;
    Open(call);
    EXPECT_EQ(manager->Take(), c.opening) << c.name << " opening";
    Frames(1);
    EXPECT_TRUE(manager->Take().empty()) << c.name << " asks once per opening";
    Open(call, false);
    EXPECT_EQ(manager->Take(), c.closing) << c.name << " closing";
  }
}

TEST_F(NewAdCallTest, EverySwitchOnAsksInItsFixedOrderAndAgainAtEveryOpening) {
  BootPanel();
  SetAll(true);
  // clang-format off
  const Calls expected = {
      kSmallTop,                                                   // Bann
      kMediumBottomLeft,                                           // MRec
      "ShowInterstitial",                                          // Inter
      kSmallTop, "LoadInterstitial", "HideMediumBannerEvent",      // Fight
      kSmallTop, "LoadInterstitial", "HideMediumBannerEvent",      // Shoot_Transform
      kSmallTop,                                                   // Load_Ban
      "LoadMediumBanner",                                          // Load_Med_Rec
      "LoadInterstitial",                                          // Load_Int
      "LoadRewardedVideo",                                         // Load_Rew
  };
  // clang-format on
  for (int opening = 0; opening < 2; ++opening) {
    Open(call);
    EXPECT_EQ(manager->Take(), expected) << "opening " << opening;
    Open(call, false);
    EXPECT_EQ(manager->Take(), Calls{"HideMediumBannerEvent"}) << "closing " << opening;
  }
}

TEST_F(NewAdCallTest, TheButtonsReachTheirOperationsByName) {
  BootPanel();
  Open(call);
  manager->Take();
  struct Case {
    const char* name;
    Calls asked;
  };
  const Case cases[] = {{"InT_Now", {"ShowInterstitial"}}, {"MRec_Now", {kMediumBottomLeft}}};
  for (const Case& c : cases) {
    const Operation* op = call->FindOperation(c.name);
    ASSERT_NE(op, nullptr) << c.name;
    EXPECT_EQ(op->Call({}), "") << c.name;
    EXPECT_EQ(manager->Take(), c.asked) << c.name;
  }
  const Operation* coins = call->FindOperation("Get_Coins_Zandu");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->Call({}), "");
  EXPECT_TRUE(Covered());
  EXPECT_TRUE(manager->Take().empty()) << "the video is asked for a second later";
}

TEST_F(NewAdCallTest, TheLabelsShowTheCashAtOnceAndFollowItEverySecond) {
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 10);
  BootPanel();
  Open(call);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"$ 10", "$ 10"}));
  EXPECT_EQ(call->Coin, 10);

  PlayerPrefs::SetInt(StoredKeys::LevelScore, 25);
  Seconds(0.95);
  EXPECT_EQ(Labels()[0], "$ 10") << "not before the second is up";
  Seconds(0.1);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"$ 25", "$ 25"}));
  EXPECT_EQ(call->Coin, 25);

  PlayerPrefs::SetInt(StoredKeys::LevelScore, 40);
  Seconds(1.0);
  EXPECT_EQ(Labels()[1], "$ 40") << "and every second after";

  // Closed, it keeps counting, so the labels are right when it opens again.
  Open(call, false);
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 55);
  Seconds(1.0);
  EXPECT_EQ(Labels()[0], "$ 55");

  // At 0 game speed the seconds do not pass.
  Time::timeScale = 0.f;
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 70);
  Seconds(5.0);
  EXPECT_EQ(Labels()[0], "$ 55");
  Time::timeScale = 1.f;
  Seconds(1.0);
  EXPECT_EQ(Labels()[0], "$ 70");
}

// Opened again, the panel restarts its one refresh rather than adding another beside it (which
// would refresh twice a second after two openings, ten times after ten).
TEST_F(NewAdCallTest, OpeningAgainRestartsTheSecondRatherThanAddingARefresh) {
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 1);
  BootPanel();
  Open(call);
  Seconds(0.5);
  Open(call, false);
  Open(call);
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 2);
  Seconds(0.7);  // 1.2 s after the first opening, 0.7 s after the second
  EXPECT_EQ(Labels()[0], "$ 1");
  Seconds(0.4);
  EXPECT_EQ(Labels()[0], "$ 2");
}

// The cover comes down 1 s in when the first show finds a video, and 7 s in when it finds none
// (a load, and a last show 6 s later), whatever that last show finds.
TEST_F(NewAdCallTest, TheCoinCoverComesDownAfterOneSecondWithAVideoAndAfterSevenWithout) {
  struct Case {
    const char* name;
    std::vector<bool> videoAtShow;
    double coverDownAt;
    Calls asked;
  };
  const Case cases[] = {
      {"a video at once", {true}, 1, {"ShowRewardedVideo"}},
      {"no video at all",
       {false, false},
       7,
       {"ShowRewardedVideo", "LoadRewardedVideo", "ShowRewardedVideo"}},
      {"a video the second time",
       {false, true},
       7,
       {"ShowRewardedVideo", "LoadRewardedVideo", "ShowRewardedVideo"}},
  };
  BootPanel();
  Open(call);
  for (const Case& c : cases) {
    manager->Take();
    manager->videoAtShow = c.videoAtShow;
    PlayerPrefs::SetInt(StoredKeys::LoadReward, 1);  // left over from an earlier show
    call->Get_Coins_Zandu();
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LoadReward), 0)
        << c.name << ": the old answer is cleared";
    EXPECT_TRUE(Covered()) << c.name;
    Seconds(c.coverDownAt - 0.05);
    EXPECT_TRUE(Covered()) << c.name << " just before " << c.coverDownAt << " s";
    Seconds(0.1);
    EXPECT_FALSE(Covered()) << c.name << " just after " << c.coverDownAt << " s";
    Seconds(8);
    EXPECT_EQ(manager->Take(), c.asked) << c.name;
  }
}

TEST_F(NewAdCallTest, TheCoinRequestWaitsOutAFrozenGame) {
  BootPanel();
  Open(call);
  manager->videoAtShow = {true};
  Time::timeScale = 0.f;
  call->Get_Coins_Zandu();
  Seconds(10);
  EXPECT_TRUE(Covered());
  EXPECT_TRUE(manager->Take().empty());
  Time::timeScale = 1.f;
  Seconds(1.05);
  EXPECT_FALSE(Covered());
  EXPECT_EQ(manager->Take(), Calls{"ShowRewardedVideo"});
}

TEST_F(NewAdCallTest, WithoutAManagerTheCoverStillComesDownAfterSevenSeconds) {
  BootPanel();
  call->Bann = call->MRec = call->Load_Rew = true;
  Object::Destroy(&manager->gameObject());
  Frames(1);
  ASSERT_EQ(AdmobAdsManager::Instance, nullptr);
  Open(call);
  call->Get_Coins_Zandu();
  Seconds(6.95);
  EXPECT_TRUE(Covered());
  Seconds(0.1);
  EXPECT_FALSE(Covered());
  Open(call, false);
}

// What tools list as the placement's last requests: those of its latest action, which replace
// the ones before; a request with no manager to hear it is not one.
TEST_F(NewAdCallTest, ItsRecordHoldsTheRequestsOfItsLatestActionOnly) {
  using Requests = std::vector<std::string>;
  BootPanel();
  EXPECT_EQ(call->LastAsked().frame, -1) << "nothing asked before it opens";
  call->Bann = call->Inter = true;
  Open(call);
  EXPECT_EQ(call->LastAsked().requests, (Requests{"ShowSmallBanner(Top)", "ShowInterstitial"}));
  EXPECT_EQ(call->LastAsked().frame, Time::frameCount);
  const double openedAt = call->LastAsked().realtime;

  manager->videoAtShow = {false, false};
  call->Get_Coins_Zandu();
  Seconds(1.05);
  EXPECT_EQ(call->LastAsked().requests, (Requests{"ShowRewardedVideo", "LoadRewardedVideo"}));
  EXPECT_NEAR(call->LastAsked().realtime - openedAt, 1, 0.05);
  Seconds(6);
  EXPECT_EQ(call->LastAsked().requests, Requests{"ShowRewardedVideo"});

  Object::Destroy(&manager->gameObject());
  Frames(1);
  const long long last = call->LastAsked().frame;
  call->InT_Now();
  EXPECT_EQ(call->LastAsked().frame, last) << "with no manager nothing was asked";
}

TEST_F(NewAdCallTest, EachRewardDoublesTheWholeCash) {
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 150);
  BootPanel();
  Open(call);
  manager->videoAtShow = {true};
  call->Get_Coins_Zandu();
  Seconds(1.05);
  ASSERT_TRUE(manager->reward) << "the show was handed the coin reward";
  EXPECT_EQ(Cash(), 150) << "nothing before the reward";
  manager->reward();
  EXPECT_EQ(Cash(), 300);
  EXPECT_EQ(call->Coin, 300);
  manager->reward();  // a network that calls twice pays twice
  EXPECT_EQ(Cash(), 600);
  EXPECT_EQ(call->Coin, 600);
  Seconds(1.0);
  EXPECT_EQ(Labels()[0], "$ 600");
}

// A signed 32-bit cash value cannot hold the double of more than 1,073,741,823: the cash stops
// at the largest value rather than wrapping round to a debt.
TEST_F(NewAdCallTest, DoublingPastTheLargestCashStopsThere) {
  struct Case {
    int cash;
    int doubled;
  };
  const Case cases[] = {
      {0, 0},
      {1073741823, 2147483646},  // the last that doubles exactly
      {1073741824, INT_MAX},
      {2000000000, INT_MAX},
      {INT_MAX, INT_MAX},
  };
  BootPanel();
  Open(call);
  for (const Case& c : cases) {
    PlayerPrefs::SetInt(StoredKeys::LevelScore, c.cash);
    call->Chk_Coins();
    EXPECT_EQ(Cash(), c.doubled) << c.cash;
    EXPECT_EQ(call->Coin, c.doubled) << c.cash;
  }
}

// The panel may close and go (a scene change) while the video plays; the reward comes later
// and the player still gets it.
TEST_F(NewAdCallTest, ARewardAfterThePanelWentStillDoublesTheCash) {
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 40);
  BootPanel();
  Open(call);
  manager->videoAtShow = {true};
  call->Get_Coins_Zandu();
  Seconds(1.05);
  ASSERT_TRUE(manager->reward);
  Object::Destroy(&call->gameObject());
  Frames(1);
  manager->reward();
  EXPECT_EQ(Cash(), 80);
}

}  // namespace
