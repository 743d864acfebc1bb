#include "placements/GiveRewardvideoAd.h"

#include <string>
#include <utility>

#include "ads/AdmobAdsManager.h"
#include "ads/MediationHandler.h"
#include "ads/VRK_AdIDs.h"
#include "engine/core/FieldTable.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Show.h"
#include "game/StoredKeys.h"
#include "sdk/Device.h"

namespace {

// A video pays this many times what the level paid.
constexpr int kRewardFactor = 3;

// The countdown's steps: the digit shown, then how long it stays. From "7" the cover waits for a
// video the manager may still be fetching; "1" asks for it a second time.
constexpr float kFirstAsk = 1.f;    // "8", right after the first show request
constexpr float kSettle = 0.5f;     // after the check whether that request showed a video
constexpr float kSlowDigit = 1.5f;  // "7" to "3"
constexpr float kFastDigit = 1.f;   // "2" and "1"
constexpr float kMessage = 2.f;     // a message on the cover
constexpr float kClosing = 0.5f;    // after the cover or the block went

struct Digit {
  const char* shown;
  float seconds;
};
constexpr Digit kCountdown[] = {{"7", kSlowDigit}, {"6", kSlowDigit}, {"5", kSlowDigit},
                                {"4", kSlowDigit}, {"3", kSlowDigit}, {"2", kFastDigit}};

void Show(Component* widget, bool visible) {
  if (widget) ::Show(&widget->gameObject(), visible);
}

void SetText(Text* t, std::string value) {
  if (t) t->text = std::move(value);
}

// Still waiting for the doubled reward's video: the manager clears the key when it shows one.
bool StillWaiting() { return PlayerPrefs::GetInt(StoredKeys::Showing2XRewarded) != 0; }

}  // namespace

GiveRewardvideoAd::GiveRewardvideoAd() {
  Expose("WatchRevardVideo", &GiveRewardvideoAd::WatchRevardVideo);
  Expose("GiveReward", &GiveRewardvideoAd::GiveReward);
}

void GiveRewardvideoAd::OnEnable() {
  const int cash = PlayerPrefs::GetInt(StoredKeys::Cash);
  SetText(currRewardText, std::to_string(cash) + "  Cash");
  const int total = PlayerPrefs::GetInt(StoredKeys::TotalCash) + cash;
  PlayerPrefs::SetInt(StoredKeys::TotalCash, total);
  SetText(TotalCash, std::to_string(total) + "  TotalCash");
  Show(NewReward, false);
  Show(RewardButton, true);
  Show(loadingVideoText, true);
  PlayerPrefs::SetInt(StoredKeys::Showing2XRewarded, 1);
  OneTimeReward = true;
}

void GiveRewardvideoAd::WatchRevardVideo() { StartCoroutine(videoReward()); }

Routine GiveRewardvideoAd::videoReward() {
  // The manager may call back after this panel is gone; the token tells.
  const auto reward = [self = Ref<GiveRewardvideoAd>(this)] {
    if (GiveRewardvideoAd* panel = self.get()) panel->GiveReward();
  };

  // S0
  Show(LoadingPanel, true);
  Show(RewardButton, false);
  if (!Device::reachable()) {
    Show(LoadingCounterText, false);
    Show(loadCircle, true);
    Show(loadingVideoText, true);
    co_await WaitForSecondsRealtime{kMessage};
    // S1
    Show(loadCircle, false);
    Show(loadingVideoText, false);
    Show(internetprob, true);
    Logging::Log("Error. Check internet connection!");
    co_await WaitForSecondsRealtime{kMessage};
    // S2
    Show(internetprob, false);
    Show(RewardButton, true);
    Show(LoadingPanel, false);
    co_await WaitForSecondsRealtime{kClosing};
    co_return;
  }
  Show(loadCircle, true);
  Show(LoadingCounterText, true);
  SetText(LoadingCounterText, "8");
  Show(internetprob, false);
  Show(loadingVideoText, true);
  Show(videoLoadingFailed, false);
  // Without a manager the panel still counts down; it just never gets a video.
  if (auto* ads = Ask("hideMediumBanner")) ads->hideMediumBanner();
  if (auto* ads = Ask("hideSmallBanner")) ads->hideSmallBanner();
  if (auto* ads = Ask("ShowRewardedVideo")) ads->ShowRewardedVideo(reward);
  co_await WaitForSecondsRealtime{kFirstAsk};

  // S3: a video shown at once needs no countdown.
  const bool waiting = StillWaiting();
  if (waiting)
    if (auto* ads = Ask("LoadRewardedVideo")) ads->LoadRewardedVideo();
  co_await WaitForSecondsRealtime{kSettle};
  if (!waiting) {
    // S4
    CloseDown(LoadingPanel);
    co_await WaitForSecondsRealtime{kClosing};
    co_return;
  }

  // S5 to S10
  for (const Digit& d : kCountdown) {
    SetText(LoadingCounterText, d.shown);
    co_await WaitForSecondsRealtime{d.seconds};
  }
  // S11: the load asked for in S3 may have arrived by now.
  SetText(LoadingCounterText, "1");
  if (auto* ads = Ask("ShowRewardedVideo")) ads->ShowRewardedVideo(reward);
  co_await WaitForSecondsRealtime{kFastDigit};

  // S12
  SetText(LoadingCounterText, "0");
  if (!StillWaiting()) {
    CloseDown(LoadingPanel);
    co_await WaitForSecondsRealtime{kClosing};
    co_return;
  }
  Show(videoLoadingFailed, true);
  Show(loadingVideoText, false);
  Show(internetprob, false);
  co_await WaitForSecondsRealtime{kMessage};
  // S13: no video; the panel offers its button again, with the level's reward in view.
  Show(LoadingPanel, false);
  Show(RewardButton, true);
  Show(LevelReward, true);
  CloseDown(NewReward);
  co_await WaitForSecondsRealtime{kClosing};
}

void GiveRewardvideoAd::CloseDown(GameObject* shut) {
  Show(shut, false);
  Show(LoadingCounterText, false);
  Show(loadCircle, false);
  if (!VRK_AdIDs::IfUseMRecinsidegameplay) return;
  if (auto* ads = Ask("ShowMediumBanner(BottomLeft)")) ads->ShowMediumBanner(ads::AdPosition::BottomLeft);
}

void GiveRewardvideoAd::GiveReward() {
  Logging::Log("Coungratulation");
  if (!OneTimeReward) return;
  Logging::Log("Coungratulation   reward is given");
  OneTimeReward = false;
  const int reward = kRewardFactor * PlayerPrefs::GetInt(StoredKeys::Cash);
  const int total = PlayerPrefs::GetInt(StoredKeys::TotalCash) + reward;
  PlayerPrefs::SetInt(StoredKeys::TotalCash, total);
  SetText(NewRewardText, std::to_string(reward) + "  Cash");
  SetText(TotalCash, std::to_string(total) + "  Total Cash");
  Show(LoadingPanel, false);
  Show(NewReward, true);
  Show(RewardButton, false);
}

const FieldTable& GiveRewardvideoAd::Fields() {
  using C = GiveRewardvideoAd;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("LoadingPanel", &C::LoadingPanel)
      .Field("loadCircle", &C::loadCircle)
      .Field("internetprob", &C::internetprob)
      .Field("loadingVideoText", &C::loadingVideoText)
      .Field("videoLoadingFailed", &C::videoLoadingFailed)
      .Field("LoadingCounterText", &C::LoadingCounterText)
      .Field("currRewardText", &C::currRewardText)
      .Field("NewRewardText", &C::NewRewardText)
      .Field("TotalCash", &C::TotalCash)
      .Field("LevelReward", &C::LevelReward)
      .Field("NewReward", &C::NewReward)
      .Field("RewardButton", &C::RewardButton)
      .Field("OneTimeReward", &C::OneTimeReward);
  return table;
}
