/*
 * Gathers the tables from the components' Fields() into one list, which registration walks in
 * order, so a table added here is registered too.
 */
#include "frontend/FrontendFields.h"

#include <array>

#include "engine/core/FieldTable.h"
#include "frontend/AdLoading.h"
#include "frontend/filler.h"
#include "frontend/homeLoading.h"
#include "frontend/LvlLoading.h"
#include "frontend/MainLoadingSlider.h"
#include "frontend/MainMenu.h"
#include "frontend/MissionOneSelection.h"
#include "frontend/PannelLoading.h"
#include "frontend/PP_URL.h"
#include "frontend/RadialProgressBar.h"
#include "frontend/Setting.h"
#include "frontend/StartImagecontroller.h"
#include "frontend/SwipeGuns.h"
#include "frontend/WeaponSlection.h"

std::span<const FieldTable* const> FrontendFieldTables() {
  // Static because the returned span only points into this array. The size must match the list: 15
  // with fourteen entries would still compile, but leave a null last pointer for
  // RegisterFrontendFields to call through.
  static const std::array<const FieldTable*, 14> tables = {
      &StartImagecontroller::Fields(),
      &MainLoadingSlider::Fields(),
      &homeLoading::Fields(),
      &PannelLoading::Fields(),
      &LvlLoading::Fields(),
      &RadialProgressBar::Fields(),
      &AdLoading::Fields(),
      &filler::Fields(),
      &PP_URL::Fields(),
      &Setting::Fields(),
      &MainMenu::Fields(),
      &MissionOneSelection::Fields(),
      &WeaponSlection::Fields(),
      &SwipeGuns::Fields(),
  };
  return tables;
}

void RegisterFrontendFields() {
  for (const FieldTable* table : FrontendFieldTables()) table->Register();
}
