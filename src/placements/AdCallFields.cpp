/*
 * Gathers the registration of three ad placements' field tables, so a caller needs no class
 * headers.
 */
#include "placements/AdCallFields.h"

#include "engine/core/FieldTable.h"
#include "placements/Gameplay_MB.h"
#include "placements/new_AD_Call.h"
#include "placements/video_ad_caller.h"

void RegisterAdCallFields() {
  new_AD_Call::Fields().Register();
  video_ad_caller::Fields().Register();
  Gameplay_MB::Fields().Register();
}
