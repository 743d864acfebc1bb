#include "ads/AdsConfig.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/ContentFile.h"
#include "engine/content/ContentNode.h"

namespace {

// A note for the people editing the file; the content loader's convention in every file.
constexpr std::string_view kNote = "_comment";

constexpr std::array<std::pair<std::string_view, AdmobId AdsConfig::*>, 3> kRecords = {{
    {"AndroidAdmob_ID", &AdsConfig::AndroidAdmob_ID},
    {"IosAndroid_ID", &AdsConfig::IosAndroid_ID},
    {"TestAdmob_ID", &AdsConfig::TestAdmob_ID},
}};

std::string RecordNames() {
  std::string out;
  for (const auto& [name, member] : kRecords) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

void ReadIdentifier(const ContentNode& record, std::string_view field, std::string& out) {
  const ContentNode value = record.Field(field);
  out = value.AsString();
  if (!value.IsString()) return;  // missing or not a text: already reported
  const bool appId = field == AdmobId::FieldNames().front();
  if (appId ? IsAdmobAppId(out) : IsAdmobAdUnit(out)) return;
  value.Report(std::string("expected ") + (appId ? "an app id" : "an ad unit") +
               " \"ca-app-pub-\" + 16 digits + \"" + (appId ? "~" : "/") +
               "\" + 10 digits, found \"" + out + "\"");
}

AdmobId ReadRecord(const ContentNode& record) {
  AdmobId id;
  for (const std::string_view field : AdmobId::FieldNames())
    ReadIdentifier(record, field, *id.Find(field));
  // A misspelt key would otherwise sit there unread while its field is reported missing; saying
  // which key is unknown points at the typo itself.
  for (const std::string& key : record.Keys())
    if (key != kNote && !id.Find(key)) record.Report(key, "not a field of an ad record");
  return id;
}

}  // namespace

AdsConfig ReadAdsConfig(const ContentNode& root) {
  AdsConfig config;
  config.ADS_Test = root.Bool("ADS_Test");
  const ContentNode records = root.Object("records");
  for (const auto& [name, member] : kRecords) config.*member = ReadRecord(records.Object(name));
  for (const std::string& key : records.Keys()) {
    const bool known = std::any_of(kRecords.begin(), kRecords.end(),
                                   [&key](const auto& row) { return row.first == key; });
    if (!known && key != kNote)
      records.Report(key, "not a record of the game; the records are " + RecordNames());
  }
  return config;
}

AdsConfig LoadAdsConfig(const std::filesystem::path& folder) {
  return ContentFile::LoadOrThrow(folder / "ads.json", "content/ads.json", ReadAdsConfig);
}
