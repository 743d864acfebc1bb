#pragma once

#include <filesystem>

#include "ads/AdmobId.h"

class ContentNode;

// content/ads.json: the identifiers of the live apps on both platforms and of the test app.
struct AdsConfig {
  bool ADS_Test = false;  // true: every request uses TestAdmob_ID, whatever the platform
  AdmobId AndroidAdmob_ID;
  AdmobId IosAndroid_ID;
  AdmobId TestAdmob_ID;
};

// Reads the file's `ADS_Test` and `records`; mistakes are recorded on the file the node belongs
// to. Other top-level keys belong to other readers and are left alone.
AdsConfig ReadAdsConfig(const ContentNode& root);
// The start-up form: reads `folder`/ads.json and throws ContentError naming every mistake.
AdsConfig LoadAdsConfig(const std::filesystem::path& folder);
