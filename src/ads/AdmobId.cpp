/*
 * Gives access to an AdmobId's fields by their text names and checks the shape of identifier
 * strings. One constant table pairs each name with a pointer to its member; both Find overloads
 * search it, and FieldNames copies its names in the same order. The shape checks stand apart from
 * the table: they look only at the text passed in and know nothing of the field it came from.
 */
#include "ads/AdmobId.h"

#include <algorithm>

namespace {

struct FieldRow {
  std::string_view name;
  std::string AdmobId::*member;
};

// Spelled once through the macro, so a row's name cannot drift from the field it reads.
#define REDMARCH_ADMOB_FIELD(field) FieldRow{#field, &AdmobId::field}
// The row order is what FieldNames hands out, and the config reader takes the first name as the
// app id, so ADMOB_APP_ID must stay first. Too many rows do not compile, but too few do, leaving
// an empty name and a null member pointer at the end.
constexpr std::array<FieldRow, AdmobId::kFieldCount> kFields = {
    REDMARCH_ADMOB_FIELD(ADMOB_APP_ID),
    REDMARCH_ADMOB_FIELD(ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_INTERTITIAL_AD_ID_LOW_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_INTERTITIAL_Set2_AD_ID_HIGH_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_INTERTITIAL_Set2_AD_ID_MEDIUM_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_INTERTITIAL_Set2_AD_ID_LOW_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_VIDEO_AD_ID_HIGH_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_VIDEO_AD_ID_MEDIUM_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_VIDEO_AD_ID_LOW_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_BANNER_AD_ID_HIGH__ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_BANNER_AD_ID_MEDIUM__ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_BANNER_AD_ID_LOW__ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_REWARDED_AD_ID_High_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_REWARDED_AD_ID_Medium_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_REWARDED_AD_ID_Low_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_REWARDED_INTERSTITIAL_AD_ID_Low_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_STATIC_INTERTITIAL_AD_ID_HIGH_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_STATIC_INTERTITIAL_AD_ID_MEDIUM_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_STATIC_INTERTITIAL_AD_ID_LOW_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_APPOPEN_AD_ID_HIGH_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_APPOPEN_AD_ID_MEDIUM_ECPM),
    REDMARCH_ADMOB_FIELD(ADMOB_APPOPEN_AD_ID_LOW_ECPM),
};
#undef REDMARCH_ADMOB_FIELD

const FieldRow* FindRow(std::string_view field) {
  const auto it = std::find_if(kFields.begin(), kFields.end(),
                               [field](const FieldRow& row) { return row.name == field; });
  return it == kFields.end() ? nullptr : &*it;
}

// True for empty text as well, so the caller has to fix the length beforehand.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsIdentifier(std::string_view text, char separator) {
  constexpr std::string_view kPrefix = "ca-app-pub-";
  constexpr std::size_t kPublisherDigits = 16, kIdDigits = 10;
  // The length must be 11 + 16 + 1 + 10 = 38. Checking it first keeps the later index and substr
  // calls in range: once the prefix is gone 27 characters remain, with the separator at index 16
  // and the last ten digits at 17 to 26.
  if (text.size() != kPrefix.size() + kPublisherDigits + 1 + kIdDigits) return false;
  if (!text.starts_with(kPrefix)) return false;
  text.remove_prefix(kPrefix.size());
  return AllDigits(text.substr(0, kPublisherDigits)) && text[kPublisherDigits] == separator &&
         AllDigits(text.substr(kPublisherDigits + 1));
}

}  // namespace

// Built on the first call and kept. The views point at string literals from the table, so they
// stay valid for the whole run.
const std::array<std::string_view, AdmobId::kFieldCount>& AdmobId::FieldNames() {
  static const std::array<std::string_view, kFieldCount> names = [] {
    std::array<std::string_view, kFieldCount> out;
    for (std::size_t i = 0; i < kFieldCount; ++i) out[i] = kFields[i].name;
    return out;
  }();
  return names;
}

const std::string* AdmobId::Find(std::string_view field) const {
  const FieldRow* row = FindRow(field);
  // The pointer leads into this very object, so it must not outlive it.
  return row ? &(this->*(row->member)) : nullptr;
}

std::string* AdmobId::Find(std::string_view field) {
  const FieldRow* row = FindRow(field);
  return row ? &(this->*(row->member)) : nullptr;
}

bool IsAdmobAppId(std::string_view text) { return IsIdentifier(text, '~'); }
bool IsAdmobAdUnit(std::string_view text) { return IsIdentifier(text, '/'); }
