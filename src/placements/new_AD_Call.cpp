#include "placements/new_AD_Call.h"

#include <cstdint>
#include <limits>
#include <string>

#include "ads/AdmobAdsManager.h"
#include "engine/core/FieldTable.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/Show.h"
#include "game/StoredKeys.h"

namespace {

constexpr float kLabelRefresh = 1.f;
// The coin video: first asked 1 s after the tap, then, if none was at hand, once more 6 s after a
// load was started, which is long enough for most fills.
constexpr float kFirstAsk = 1.f;
constexpr float kSecondAsk = 6.f;

// Whether the last rewarded show put a video on screen; the manager stores it.
bool VideoShowing() {
  return PlayerPrefs::GetInt(StoredKeys::LoadReward) != 0;
}

}  // namespace

new_AD_Call::new_AD_Call() {
  Expose("InT_Now", &new_AD_Call::InT_Now);
  Expose("MRec_Now", &new_AD_Call::MRec_Now);
  Expose("Get_Coins_Zandu", &new_AD_Call::Get_Coins_Zandu);
  Expose("Chk_Coins", &new_AD_Call::Chk_Coins);
  Expose("tsk", &new_AD_Call::tsk);
  Expose("waitAD_now", &new_AD_Call::waitAD_now);
  Expose("waitAD_Later", &new_AD_Call::waitAD_Later);
}

void new_AD_Call::OnEnable() {
  // A panel opened again restarts the one refresh chain rather than adding a second.
  CancelInvoke("tsk");
  tsk();

  // Without a manager the placement asks nothing.
  if (Bann)
    if (auto* ads = Ask("ShowSmallBanner(Top)")) ads->ShowSmallBanner(ads::AdPosition::Top);
  if (MRec)
    if (auto* ads = Ask("ShowMediumBanner(BottomLeft)")) ads->ShowMediumBanner(ads::AdPosition::BottomLeft);
  if (Inter)
    if (auto* ads = Ask("ShowInterstitial")) ads->ShowInterstitial();
  for (const bool fighting : {Fight, Shoot_Transform}) {
    if (!fighting) continue;
    if (auto* ads = Ask("ShowSmallBanner(Top)")) ads->ShowSmallBanner(ads::AdPosition::Top);
    if (auto* ads = Ask("LoadInterstitial")) ads->LoadInterstitial();
    if (auto* ads = Ask("hideMediumBanner")) ads->hideMediumBanner();
  }
  if (Load_Ban)
    if (auto* ads = Ask("ShowSmallBanner(Top)")) ads->ShowSmallBanner(ads::AdPosition::Top);
  if (Load_Med_Rec)
    if (auto* ads = Ask("LoadMediumBanner")) ads->LoadMediumBanner();
  if (Load_Int)
    if (auto* ads = Ask("LoadInterstitial")) ads->LoadInterstitial();
  if (Load_Rew)
    if (auto* ads = Ask("LoadRewardedVideo")) ads->LoadRewardedVideo();
}

void new_AD_Call::OnDisable() {
  if (!MRec) return;
  if (auto* ads = Ask("hideMediumBanner")) ads->hideMediumBanner();
}

// Keeps running while the panel is closed (delayed calls do), so labels are right the moment it
// opens again.
void new_AD_Call::tsk() {
  Coin = PlayerPrefs::GetInt(StoredKeys::LevelScore);
  const std::string shown = "$ " + std::to_string(Coin);
  for (Text* label : All_Coin)
    if (label) label->text = shown;
  Invoke("tsk", kLabelRefresh);
}

void new_AD_Call::InT_Now() {
  if (auto* ads = Ask("ShowInterstitial")) ads->ShowInterstitial();
}

void new_AD_Call::MRec_Now() {
  if (auto* ads = Ask("ShowMediumBanner(BottomLeft)")) ads->ShowMediumBanner(ads::AdPosition::BottomLeft);
}

void new_AD_Call::Get_Coins_Zandu() {
  PlayerPrefs::SetInt(StoredKeys::LoadReward, 0);
  Show(Reward, true);
  Invoke("waitAD_now", kFirstAsk);
}

namespace {

// The reward the manager holds on to. It may run after this placement is gone (the panel closed
// under the video): the player still watched it, so the cash is still doubled.
MediationHandler::RewardUserDelegate CoinReward(new_AD_Call* placement) {
  return [self = Ref<new_AD_Call>(placement)] {
    if (new_AD_Call* p = self.get())
      p->Chk_Coins();
    else
      new_AD_Call::DoubleCash();
  };
}

}  // namespace

void new_AD_Call::waitAD_now() {
  if (auto* ads = Ask("ShowRewardedVideo")) ads->ShowRewardedVideo(CoinReward(this));
  if (VideoShowing()) {
    Show(Reward, false);
    return;
  }
  if (auto* ads = Ask("LoadRewardedVideo")) ads->LoadRewardedVideo();
  Invoke("waitAD_Later", kSecondAsk);
}

// The last try: the cover comes down whether a video showed or not, without a word.
void new_AD_Call::waitAD_Later() {
  if (auto* ads = Ask("ShowRewardedVideo")) ads->ShowRewardedVideo(CoinReward(this));
  Show(Reward, false);
}

void new_AD_Call::Chk_Coins() {
  Coin = DoubleCash();
}

int new_AD_Call::DoubleCash() {
  constexpr std::int64_t kMost = std::numeric_limits<int>::max();
  constexpr std::int64_t kLeast = std::numeric_limits<int>::min();
  std::int64_t doubled = 2 * static_cast<std::int64_t>(PlayerPrefs::GetInt(StoredKeys::LevelScore));
  if (doubled > kMost) doubled = kMost;
  if (doubled < kLeast) doubled = kLeast;
  const int cash = static_cast<int>(doubled);
  PlayerPrefs::SetInt(StoredKeys::LevelScore, cash);
  return cash;
}

const FieldTable& new_AD_Call::Fields() {
  using C = new_AD_Call;
  static const FieldsOf<C> table = FieldsOf<C>()
                                       .Field("Bann", &C::Bann)
                                       .Field("MRec", &C::MRec)
                                       .Field("Inter", &C::Inter)
                                       .Field("Fight", &C::Fight)
                                       .Field("Shoot_Transform", &C::Shoot_Transform)
                                       .Field("Load_Ban", &C::Load_Ban)
                                       .Field("Load_Med_Rec", &C::Load_Med_Rec)
                                       .Field("Load_Int", &C::Load_Int)
                                       .Field("Load_Rew", &C::Load_Rew)
                                       .Field("Rew_AD", &C::Rew_AD)
                                       .Field("Game_Pannel", &C::Game_Pannel)
                                       .Field("Coin", &C::Coin)
                                       .Field("All_Coin", &C::All_Coin)
                                       .Field("Reward", &C::Reward);
  return table;
}
