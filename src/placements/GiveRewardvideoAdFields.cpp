/*
 * Registers one placement's field table, which RegisterPlacementFields also registers with the
 * rest.
 */
#include "placements/GiveRewardvideoAdFields.h"

#include "engine/core/FieldTable.h"
#include "placements/GiveRewardvideoAd.h"

void RegisterGiveRewardvideoAdFields() { GiveRewardvideoAd::Fields().Register(); }
