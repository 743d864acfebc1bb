#include <memory>
#include <string>
#include <vector>

#include "../ads/SandboxManager.h"
#include "ads/AdmobAdsManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/StoredKeys.h"
#include "placements/Gameplay_MB.h"
#include "placements/MediumBannerHandler.h"
#include "placements/new_AD_Call.h"

namespace {

using Units = std::vector<std::string>;

const std::string kSmallHigh = "ADMOB_BANNER_AD_ID_HIGH__ECPM";
const std::string kMediumHigh = "ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM";
const std::string kRewardedHigh = "ADMOB_REWARDED_AD_ID_High_ECPM";

// The real manager on the sandbox network, with a store, and placements put on closed panels of
// the scene it runs in.
class SandboxPlacementsTest : public SandboxManagerTest {
 protected:
  SandboxPlacementsTest() { PlayerPrefs::Use(store_.get()); }
  ~SandboxPlacementsTest() override { PlayerPrefs::Use(nullptr); }

  template <class T>
  T* Place(const std::string& name) {
    GameObject* panel = engine.activeScene()->CreateRoot(name);
    panel->SetActive(false);
    return panel->AddComponent<T>();
  }
  static void Open(Component* placement, bool open = true) {
    placement->gameObject().SetActive(open);
  }
  // Whole frames until at least `seconds` have passed.
  void Seconds(double seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5)); }

  // The visible banners, with where each stands (ads::AdPosition's code).
  std::vector<std::pair<std::string, int>> OnScreenBanners() const {
    std::vector<std::pair<std::string, int>> shown;
    for (const ads::ShownBanner& b : Banners())
      if (b.visible) shown.emplace_back(b.unit, b.position);
    return shown;
  }

 private:
  std::unique_ptr<PrefsStore> store_ = PrefsStore::OpenInMemory();
};

constexpr int kTop = static_cast<int>(ads::AdPosition::Top);
constexpr int kBottomLeft = static_cast<int>(ads::AdPosition::BottomLeft);

// The edge case a designer meets first: a panel whose only placement is the medium banner.
TEST_F(SandboxPlacementsTest, APanelsMediumBannerIsOnScreenWhileThePanelIsOpen) {
  Answer(kMediumHigh, true);
  ASSERT_TRUE(OnScreenBanners().empty()) << "delivered, not yet shown";
  auto* handler = Place<MediumBannerHandler>("ResultPanel");
  auto* call = Place<new_AD_Call>("ShopPanel");
  call->MRec = true;
  for (Component* placement : {static_cast<Component*>(handler), static_cast<Component*>(call)}) {
    Open(placement);
    Frame();
    EXPECT_EQ(OnScreenBanners(),
              (std::vector<std::pair<std::string, int>>{{kMediumHigh, kBottomLeft}}))
        << placement->name();
    Open(placement, false);
    Frame();
    EXPECT_TRUE(OnScreenBanners().empty()) << placement->name();
  }
}

TEST_F(SandboxPlacementsTest, AWatchedCoinVideoDoublesTheCashAndTheCoverComesDownOnceItShows) {
  Answer(kRewardedHigh, true);
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 150);
  auto* call = Place<new_AD_Call>("ShopPanel");
  call->Reward = engine.activeScene()->CreateRoot("Reward");
  call->Reward->SetActive(false);
  Open(call);
  call->Get_Coins_Zandu();
  Seconds(0.95);
  EXPECT_EQ(OnScreen(), "");
  EXPECT_TRUE(call->Reward->activeSelf());
  Seconds(0.1);
  EXPECT_EQ(OnScreen(), kRewardedHigh);
  EXPECT_FALSE(call->Reward->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LevelScore), 150)
      << "paid on the reward, not on the show";
  ASSERT_EQ(network->Close(true), "");
  Frame();
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LevelScore), 300);
  EXPECT_EQ(call->Coin, 300);
}

// A freshening throws the seen medium banner away (a fresh request goes out for the next panel),
// and 6 s later the small banner is up at the top.
TEST_F(SandboxPlacementsTest, AGameplayFresheningRenewsTheSeenMediumBannerAndPutsTheSmallOneUp) {
  Answer(kSmallHigh, true);
  Answer(kMediumHigh, true);
  manager->ShowMediumBanner(ads::AdPosition::BottomLeft);
  manager->hideMediumBanner();
  Frame();
  ASSERT_TRUE(AdmobAdsManager::MediumBannerShowdOnce);
  ASSERT_TRUE(OnScreenBanners().empty());
  Forget();

  auto* panel = Place<Gameplay_MB>("missionPanel");
  Open(panel);
  EXPECT_TRUE(
      InOrder(NewLines(), {".....Notification_Destroy.....", "GG >> Admob:mediumBanner:Distroy",
                           ".....Notification_Call....."}));
  EXPECT_EQ(NewRequests(ads::AdKind::Banner), Units{kMediumHigh})
      << "a new medium banner is asked for";
  Seconds(5.9);
  EXPECT_TRUE(OnScreenBanners().empty());
  Seconds(0.2);
  EXPECT_EQ(OnScreenBanners(), (std::vector<std::pair<std::string, int>>{{kSmallHigh, kTop}}));
  EXPECT_TRUE(InOrder(NewLines(), {".....Notification_Done....."}));
}

}  // namespace
