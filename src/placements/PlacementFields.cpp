/*
 * Gathers the placements' field tables in one list and registers them from it.
 */
#include "placements/PlacementFields.h"

#include <array>

#include "engine/core/FieldTable.h"
#include "placements/ADsIcon.h"
#include "placements/AdsHandler.h"
#include "placements/GiveRewardvideoAd.h"
#include "placements/Gameplay_MB.h"
#include "placements/Load_Reward.h"
#include "placements/new_AD_Call.h"
#include "placements/video_ad_caller.h"

std::span<const FieldTable* const> PlacementFieldTables() {
  // Static, so the returned span stays valid after the call. The size must match the entries: a
  // larger one leaves null pointers that RegisterPlacementFields would dereference.
  static const std::array<const FieldTable*, 7> tables = {
      &GiveRewardvideoAd::Fields(), &new_AD_Call::Fields(), &video_ad_caller::Fields(), &Gameplay_MB::Fields(),
      &AdsHandler::Fields(),        &Load_Reward::Fields(), &ADsIcon::Fields(),
  };
  return tables;
}

void RegisterPlacementFields() {
  for (const FieldTable* table : PlacementFieldTables()) table->Register();
}
