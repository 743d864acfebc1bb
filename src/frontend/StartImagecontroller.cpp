#include "frontend/StartImagecontroller.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Show.h"
#include "game/StoredKeys.h"
#include "sdk/Device.h"

StartImagecontroller::StartImagecontroller() {
  Expose("Btn_Agree", &StartImagecontroller::Btn_Agree);
  Expose("Btn_PP", &StartImagecontroller::Btn_PP);
  Expose("ShowConsentOrLoading", &StartImagecontroller::ShowConsentOrLoading);
  Expose("ShowLoading", &StartImagecontroller::ShowLoading);
}

void StartImagecontroller::OnEnable() {
  HideAll();
  Show(Ani, true);
  // Showing the screen again restarts the intro; a step still pending from the earlier showing
  // would otherwise cut the new intro short.
  CancelInvoke("ShowConsentOrLoading");
  Invoke("ShowConsentOrLoading", kIntroSeconds);
}

void StartImagecontroller::ShowConsentOrLoading() {
  HideAll();
  if (PlayerPrefs::GetInt(StoredKeys::PP) != 0) {
    ShowLoading();
    return;
  }
  Show(PP, true);
}

void StartImagecontroller::ShowLoading() {
  HideAll();
  Show(Load, true);
}

void StartImagecontroller::Btn_Agree() {
  PlayerPrefs::SetInt(StoredKeys::PP, 1);
  // Set, not added: the panel only shows while consent is missing, so this is the starting cash
  // whatever an earlier install may have left in the store.
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 100);
  ShowLoading();
}

void StartImagecontroller::Btn_PP() {
  Device::OpenURL(privacyPolicyUrl);
}

void StartImagecontroller::HideAll() {
  Show(Ani, false);
  Show(PP, false);
  Show(Load, false);
}

const FieldTable& StartImagecontroller::Fields() {
  using C = StartImagecontroller;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("Ani", &C::Ani)
      .Field("PP", &C::PP)
      .Field("Load", &C::Load);
  return table;
}
