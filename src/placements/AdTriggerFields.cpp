/*
 * Lists three placements' field tables once and registers them by walking that list.
 */
#include "placements/AdTriggerFields.h"

#include <array>

#include "engine/core/FieldTable.h"
#include "placements/ADsIcon.h"
#include "placements/AdsHandler.h"
#include "placements/Load_Reward.h"

std::span<const FieldTable* const> AdTriggerFieldTables() {
  // Static, because the returned span only points into this array, which must outlive the call.
  static const std::array<const FieldTable*, 3> tables = {
      &AdsHandler::Fields(),
      &Load_Reward::Fields(),
      &ADsIcon::Fields(),
  };
  return tables;
}

void RegisterAdTriggerFields() {
  for (const FieldTable* table : AdTriggerFieldTables()) table->Register();
}
