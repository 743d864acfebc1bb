#include "placements/InterstitialAds.h"

// Out of line so the type's vtable lives in this one file.
InterstitialAds::~InterstitialAds() = default;

void InterstitialAds::OnEnable() {}
