#include "scenes/ExtraTimeOffer.h"

#include "ads/AdmobAdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/Show.h"
#include "game/StoredKeys.h"
#include "mission/GameDialogs.h"
#include "mission/TimeController.h"

namespace {

bool Open(const GameObject* panel) { return panel && panel->activeSelf(); }

}  // namespace

ExtraTimeOffer::ExtraTimeOffer() { Expose("WatchForExtraTime", &ExtraTimeOffer::WatchForExtraTime); }

void ExtraTimeOffer::Update() {
  if (!dialogs) return;
  const bool open = Open(dialogs->failedPanel);
  if (open && !wasOpen_) {
    // Offered for a time-out only, and once: a death is not undone by more time.
    Show(offer, TimeController::isTimeOver && !used);
    Show(noVideo, false);
  }
  wasOpen_ = open;
}

void ExtraTimeOffer::WatchForExtraTime() {
  AdmobAdsManager* manager = AdmobAdsManager::Instance;
  if (manager) {
    const Ref<ExtraTimeOffer> self(this);
    manager->ShowRewardedVideo([self] {
      if (ExtraTimeOffer* o = self.get()) o->Rewarded();
    });
    if (PlayerPrefs::GetInt(StoredKeys::LoadReward) != 0) return;  // the video is on
    manager->LoadRewardedVideo();
  }
  Show(noVideo, true);
}

void ExtraTimeOffer::Rewarded() {
  if (used || !dialogs || !Open(dialogs->failedPanel)) return;
  used = true;
  Show(offer, false);
  Show(noVideo, false);
  Show(dialogs->failedPanel, false);
  // The mission is on again, so its result is open again: a win now shows the success dialog,
  // and a second time-out the failure dialog, as the first did.
  dialogs->diaCalled = false;
  if (timer && timer->TimeUptext) Show(timer->TimeUptext->gameObject().parent(), false);
  Show(dialogs->gamePlaysound, true);
  Show(dialogs->PauseBtn, true);
  Time::timeScale = 1;
  if (timer) timer->starton_failtime();
  wasOpen_ = false;
}
