/*
 * Checks how the ad identifiers are recognised, stored and read from the content file, and how
 * mistakes in that file are reported. ValidFile builds a correct document in memory, a test spoils
 * one thing in it, and ReadText turns it into text, parses it and returns the settings together
 * with the mistakes found. One test instead loads the shipped file from the content folder. The
 * expected values rest on the identifiers ValidFile numbers by record and field, so a change in
 * its numbering changes them too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdmobId.h"
#include "ads/AdsConfig.h"
#include "engine/content/ContentFile.h"

namespace {

using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

// The environment variable wins when set. Otherwise the path climbs three levels from this source
// file, from tests/ads/AdsConfigTest.cpp to the project root, and adds content; moving this file
// to another depth breaks that.
std::filesystem::path ContentFolder() {
  const char* dir = std::getenv("REDMARCH_CONTENT_DIR");
  return dir ? std::filesystem::path(dir)
             : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
}

// A well-formed file: three records of 28 identifiers each, all different.
Json ValidFile() {
  // The network section belongs to another reader: its presence here checks that the ads reader
  // passes over top-level keys it does not know. An ordered object keeps the insertion order,
  // which fixes the line numbers of the dumped text.
  Json file = {{"ADS_Test", true}, {"records", Json::object()}, {"network", {{"owner", "elsewhere"}}}};
  int record = 0;
  for (const char* name : {"AndroidAdmob_ID", "IosAndroid_ID", "TestAdmob_ID"}) {
    ++record;
    Json fields = Json::object();
    int unit = 0;
    for (const std::string_view field : AdmobId::FieldNames()) {
      // Ten digits: the record number followed by the field's position, so the 11th field of the
      // second record gets 2000000010. The LL matters, as 3000000000 does not fit a 32-bit int.
      const std::string id = std::to_string(record * 1000000000LL + unit++);
      // The increment above has already happened, so unit is 1 for the first field, ADMOB_APP_ID,
      // which takes the app form with a tilde; the rest take the slash of an ad unit.
      fields[std::string(field)] = "ca-app-pub-1234567890123456" + std::string(unit == 1 ? "~" : "/") + id;
    }
    file["records"][name] = fields;
  }
  return file;
}

// Keeps the dumped text beside the result, so a test can look up the line a mistake should name.
struct Read {
  AdsConfig config;
  std::vector<ContentIssue> mistakes;
  std::string text;
};

Read ReadText(const Json& file) {
  Read out;
  out.text = file.dump(2);
  const ContentFile content = ContentFile::Parse(out.text, "content/ads.json");
  out.config = ReadAdsConfig(content.Root());
  // Taken after ReadAdsConfig, because the reading adds the mistakes about records and fields.
  out.mistakes = content.Issues();
  return out;
}

// Counts lines from 1, as the reports do, and returns 0 when the fragment is nowhere in the text.
int LineOf(const std::string& text, const std::string& fragment) {
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n)
    if (line.find(fragment) != std::string::npos) return n;
  return 0;
}

TEST(AdmobIdTest, TheTwoIdentifierFormsAreTellApart) {
  struct Case {
    const char* text;
    bool appId, adUnit;
  };
  // An accepted text is the lower-case prefix, 16 digits, a tilde or slash, and 10 digits, with
  // nothing before it. The separator alone decides between app id and ad unit, and each rejected
  // row breaks the form in one place.
  const Case cases[] = {
      {"ca-app-pub-7300000000000001~1000000000", true, false},
      {"ca-app-pub-7300000000000001/1000000001", false, true},
      {"ca-app-pub-730000000000001/1000000001", false, false},    // 15 publisher digits
      {"ca-app-pub-73000000000000011/1000000001", false, false},  // 17
      {"ca-app-pub-7300000000000001/100000001", false, false},    // 9 id digits
      {"ca-app-pub-7300000000000001/10000000011", false, false},  // 11
      {"ca-app-pub-73000000000000x1/1000000001", false, false},
      {"ca-app-pub-7300000000000001/10000000a1", false, false},
      {"ca-app-pub-7300000000000001-1000000001", false, false},
      {"CA-APP-PUB-7300000000000001/1000000001", false, false},
      {"pub-7300000000000001/1000000001", false, false},
      {" ca-app-pub-7300000000000001/1000000001", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsAdmobAppId(c.text), c.appId) << '"' << c.text << '"';
    EXPECT_EQ(IsAdmobAdUnit(c.text), c.adUnit) << '"' << c.text << '"';
  }
}

// The console reads a field by the name the file uses; the names come in declaration order.
TEST(AdmobIdTest, EveryFieldIsFoundByItsOwnName) {
  const auto& names = AdmobId::FieldNames();
  ASSERT_EQ(names.size(), 28u);
  EXPECT_EQ(names.front(), "ADMOB_APP_ID");
  EXPECT_EQ(names.back(), "ADMOB_APPOPEN_AD_ID_LOW_ECPM");
  AdmobId id;
  const AdmobId& read = id;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An assertion that ends the test, since the next statement writes through this pointer.
    ASSERT_NE(id.Find(names[i]), nullptr) << names[i];
    *id.Find(names[i]) = std::string(names[i]);
    // Members declared later have higher addresses within one object, so comparing neighbours'
    // addresses proves that the name list follows the declaration order.
    if (i > 0) {
      EXPECT_LT(read.Find(names[i - 1]), read.Find(names[i])) << names[i] << " out of order";
    }
  }
  EXPECT_EQ(id.ADMOB_APP_ID, "ADMOB_APP_ID");
  EXPECT_EQ(id.ADMOB_BANNER_AD_ID_MEDIUM__ECPM, "ADMOB_BANNER_AD_ID_MEDIUM__ECPM");
  EXPECT_EQ(id.ADMOB_APPOPEN_AD_ID_LOW_ECPM, "ADMOB_APPOPEN_AD_ID_LOW_ECPM");
  EXPECT_EQ(read.Find("ADMOB_BANNER_AD_ID_HIGH_ECPM"), nullptr);  // one underscore short
  EXPECT_EQ(read.Find(""), nullptr);
}

TEST(AdsConfigTest, TheShippedFileHoldsThreeRecordsOfDistinctIdentifiers) {
  const AdsConfig config = LoadAdsConfig(ContentFolder());
  std::set<std::string> seen;
  // All three records share one set, so an identifier repeated across records fails just like one
  // repeated within a record: 3 times 28 makes 84 distinct texts.
  for (const AdmobId* record : {&config.AndroidAdmob_ID, &config.IosAndroid_ID, &config.TestAdmob_ID})
    for (const std::string_view field : AdmobId::FieldNames())
      EXPECT_TRUE(seen.insert(*record->Find(field)).second) << field << " repeats " << *record->Find(field);
  EXPECT_EQ(seen.size(), 3u * 28u);
  EXPECT_NE(config.TestAdmob_ID.ADMOB_APP_ID, config.AndroidAdmob_ID.ADMOB_APP_ID);
}

TEST(AdsConfigTest, AWellFormedFileIsReadFieldByField) {
  Json file = ValidFile();
  // A _comment key inside a record is accepted silently, unlike other unknown names there, which
  // are reported as mistakes.
  file["records"]["IosAndroid_ID"]["_comment"] = "the iOS app";
  const Read read = ReadText(file);
  // The message after the macro is evaluated only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(read.mistakes.empty()) << read.mistakes.front().ToString();
  EXPECT_TRUE(read.config.ADS_Test);
  // The endings show record and position: 1 with 0 for the first field, then 2 with 10, then 3
  // with 27 for the last of the 28.
  EXPECT_EQ(read.config.AndroidAdmob_ID.ADMOB_APP_ID, "ca-app-pub-1234567890123456~1000000000");
  EXPECT_EQ(read.config.IosAndroid_ID.ADMOB_BANNER_AD_ID_HIGH__ECPM, "ca-app-pub-1234567890123456/2000000010");
  EXPECT_EQ(read.config.TestAdmob_ID.ADMOB_APPOPEN_AD_ID_LOW_ECPM, "ca-app-pub-1234567890123456/3000000027");
}

// One mistake per row; each must come out as exactly the mistakes listed, naming the field.
TEST(AdsConfigTest, EachMistakeIsReportedAtItsField) {
  struct Mistake {
    std::string field, fragment;
  };
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    std::vector<Mistake> expected;
  };
  const std::string android = "records.AndroidAdmob_ID.";
  // Each fault yields one mistake and no follow-ups: a number gives a type error without a second
  // one about the form, a missing record is named once and not 28 times, and an unknown empty
  // record gets no complaints about its fields.
  const Case cases[] = {
      {"an ad unit where the app id goes",
       [](Json& f) { f["records"]["AndroidAdmob_ID"]["ADMOB_APP_ID"] = "ca-app-pub-1234567890123456/1000000000"; },
       {{android + "ADMOB_APP_ID", "expected an app id"}}},
      {"an app id where a unit goes",
       [](Json& f) { f["records"]["TestAdmob_ID"]["ADMOB_VIDEO_AD_ID_LOW_ECPM"] = "ca-app-pub-1234567890123456~3000000009"; },
       {{"records.TestAdmob_ID.ADMOB_VIDEO_AD_ID_LOW_ECPM", "expected an ad unit"}}},
      {"a short publisher number",
       [](Json& f) { f["records"]["IosAndroid_ID"]["ADMOB_REWARDED_AD_ID_Low_ECPM"] = "ca-app-pub-123/2000000018"; },
       {{"records.IosAndroid_ID.ADMOB_REWARDED_AD_ID_Low_ECPM", "found \"ca-app-pub-123/2000000018\""}}},
      {"an empty unit",
       [](Json& f) { f["records"]["AndroidAdmob_ID"]["ADMOB_APPOPEN_AD_ID_LOW_ECPM"] = ""; },
       {{android + "ADMOB_APPOPEN_AD_ID_LOW_ECPM", "expected an ad unit"}}},
      {"a number instead of a text: the type, not the form",
       [](Json& f) { f["records"]["AndroidAdmob_ID"]["ADMOB_VIDEO_AD_ID_HIGH_ECPM"] = 1000000007; },
       {{android + "ADMOB_VIDEO_AD_ID_HIGH_ECPM", "expected a string"}}},
      {"a field left out",
       [](Json& f) { f["records"]["AndroidAdmob_ID"].erase("ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM"); },
       {{android + "ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM", "missing"}}},
      {"a field name one underscore short, beside the right one",
       [](Json& f) { f["records"]["AndroidAdmob_ID"]["ADMOB_BANNER_AD_ID_HIGH_ECPM"] = "ca-app-pub-1234567890123456/1000000099"; },
       {{android + "ADMOB_BANNER_AD_ID_HIGH_ECPM", "not a field of an ad record"}}},
      {"an unknown record",
       [](Json& f) { f["records"]["TestAdmob_Id"] = Json::object(); },
       {{"records.TestAdmob_Id", "not a record of the game; the records are AndroidAdmob_ID, IosAndroid_ID, TestAdmob_ID"}}},
      {"a record left out",
       [](Json& f) { f["records"].erase("IosAndroid_ID"); },
       {{"records.IosAndroid_ID", "missing"}}},
  };
  for (const Case& c : cases) {
    // A fresh document for each row, so one row's damage does not reach the next.
    Json file = ValidFile();
    c.spoil(file);
    const Read read = ReadText(file);
    // Must end the test on a mismatch, as the loop below indexes mistakes by the expected count.
    ASSERT_EQ(read.mistakes.size(), c.expected.size()) << c.what << ": " << read.text;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(read.mistakes[i].file, "content/ads.json") << c.what;
      EXPECT_EQ(read.mistakes[i].field, c.expected[i].field) << c.what;
      EXPECT_THAT(read.mistakes[i].message, HasSubstr(c.expected[i].fragment)) << c.what;
    }
  }
}

TEST(AdsConfigTest, AMistakeNamesTheLineOfTheValue) {
  Json file = ValidFile();
  // Eight digits after the slash instead of ten, and a text found nowhere else in the file, so
  // LineOf finds this very value.
  file["records"]["IosAndroid_ID"]["ADMOB_INTERTITIAL_Set2_AD_ID_MEDIUM_ECPM"] = "ca-app-pub-1234567890123456/20000005";
  const Read read = ReadText(file);
  ASSERT_EQ(read.mistakes.size(), 1u);
  const int line = LineOf(read.text, "\"ca-app-pub-1234567890123456/20000005\"");
  ASSERT_GT(line, 30);  // the second record, well into the file
  EXPECT_EQ(read.mistakes[0].ToString(),
            "content/ads.json:" + std::to_string(line) +
                ": records.IosAndroid_ID.ADMOB_INTERTITIAL_Set2_AD_ID_MEDIUM_ECPM: expected an ad unit "
                "\"ca-app-pub-\" + 16 digits + \"/\" + 10 digits, found \"ca-app-pub-1234567890123456/20000005\"");
}

}  // namespace
