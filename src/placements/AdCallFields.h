#pragma once

// Puts the field tables of new_AD_Call, video_ad_caller and Gameplay_MB into the state registry
// (MediumBannerHandler has no fields).
void RegisterAdCallFields();
