#include "placements/Int_F_S_Ads.h"

// Out of line so the type's vtable lives in this one file.
Int_F_S_Ads::~Int_F_S_Ads() = default;

void Int_F_S_Ads::OnEnable() {}
