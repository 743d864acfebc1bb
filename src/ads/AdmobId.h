#pragma once

#include <array>
#include <string>
#include <string_view>

// One platform's ad identifiers: the app's id and every format's unit per tier. The field names
// are the keys of content/ads.json and the console's names
// (`state.get AdmobAdsManager.ADMOB_ID.ADMOB_APP_ID`), so they keep their spelling.
struct AdmobId {
  std::string ADMOB_APP_ID;  // "ca-app-pub-<16 digits>~<10 digits>"
  // Every unit below is "ca-app-pub-<16 digits>/<10 digits>".
  std::string ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM;
  std::string ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_INTERTITIAL_AD_ID_LOW_ECPM;
  std::string ADMOB_INTERTITIAL_Set2_AD_ID_HIGH_ECPM;
  std::string ADMOB_INTERTITIAL_Set2_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_INTERTITIAL_Set2_AD_ID_LOW_ECPM;
  std::string ADMOB_VIDEO_AD_ID_HIGH_ECPM;
  std::string ADMOB_VIDEO_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_VIDEO_AD_ID_LOW_ECPM;
  std::string ADMOB_BANNER_AD_ID_HIGH__ECPM;
  std::string ADMOB_BANNER_AD_ID_MEDIUM__ECPM;
  std::string ADMOB_BANNER_AD_ID_LOW__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM;
  std::string ADMOB_REWARDED_AD_ID_High_ECPM;
  std::string ADMOB_REWARDED_AD_ID_Medium_ECPM;
  std::string ADMOB_REWARDED_AD_ID_Low_ECPM;
  std::string ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM;
  std::string ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM;
  std::string ADMOB_REWARDED_INTERSTITIAL_AD_ID_Low_ECPM;
  std::string ADMOB_STATIC_INTERTITIAL_AD_ID_HIGH_ECPM;
  std::string ADMOB_STATIC_INTERTITIAL_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_STATIC_INTERTITIAL_AD_ID_LOW_ECPM;
  std::string ADMOB_APPOPEN_AD_ID_HIGH_ECPM;
  std::string ADMOB_APPOPEN_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_APPOPEN_AD_ID_LOW_ECPM;

  static constexpr std::size_t kFieldCount = 28;

  // Field names in declaration order; the first is the app id, the others are ad units.
  static const std::array<std::string_view, kFieldCount>& FieldNames();
  // The field of that name; null for a name that is not a field.
  const std::string* Find(std::string_view field) const;
  std::string* Find(std::string_view field);

  bool operator==(const AdmobId&) const = default;
};

// The network's two identifier forms: "ca-app-pub-" and 16 digits, then "~" and 10 digits for
// an app, "/" and 10 digits for an ad unit.
bool IsAdmobAppId(std::string_view text);
bool IsAdmobAdUnit(std::string_view text);
