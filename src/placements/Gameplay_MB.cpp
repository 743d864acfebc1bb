/*
 * Steps a shared count round a cycle of three on each enabling and does banner work at one step
 * only. At 0 OnEnable calls RefreshBanners, which has the medium banner destroyed and the small
 * one checked, then schedules ShowSmallBannerAgain; at 1 and 2 the count merely moves on.
 */
#include "placements/Gameplay_MB.h"

#include "ads/AdmobAdsManager.h"
#include "engine/core/FieldTable.h"
#include "engine/log/Logging.h"

namespace {

constexpr float kSmallBannerBack = 6.f;

}  // namespace

Gameplay_MB::Gameplay_MB() {
  // RefreshBanners asks for the delayed call by this same string, so the two must change together.
  Expose("ShowSmallBannerAgain", &Gameplay_MB::ShowSmallBannerAgain);
}

void Gameplay_MB::OnEnable() {
  Logging::Log(".....Notification_Enable.....");
  val = dsty_MRban;
  switch (val) {
    case 0:
      Logging::Log(".....Notification_0000.....");
      Logging::Log(".....Notification_Before.....");
      RefreshBanners();
      dsty_MRban = 1;
      Logging::Log(".....Notification_After.....");
      break;
    case 1:
      Logging::Log(".....Notification_1111.....");
      dsty_MRban = 2;
      break;
    case 2:
      Logging::Log(".....Notification_2222.....");
      dsty_MRban = 0;
      break;
    default:
      break;
  }
}

void Gameplay_MB::RefreshBanners() {
  Logging::Log(".....Notification_Destroy.....");
  if (auto* ads = Ask("DestroyMediumBannerEvent")) ads->DestroyMediumBannerEvent();
  if (auto* ads = Ask("CheckAndLoadSmallBanner")) ads->CheckAndLoadSmallBanner();
  Logging::Log(".....Notification_Call.....");
  Invoke("ShowSmallBannerAgain", kSmallBannerBack);
}

// Runs in a later frame, so its requests replace the earlier pair in the placement's record.
void Gameplay_MB::ShowSmallBannerAgain() {
  if (auto* ads = Ask("hideSmallBanner")) ads->hideSmallBanner();
  if (auto* ads = Ask("ShowSmallBanner(Top)")) ads->ShowSmallBanner(ads::AdPosition::Top);
  Logging::Log(".....Notification_Done.....");
}

const FieldTable& Gameplay_MB::Fields() {
  using C = Gameplay_MB;
  static const FieldsOf<C> table =
      FieldsOf<C>().Static("dsty_MRban", &C::dsty_MRban).Field("val", &C::val);
  return table;
}
