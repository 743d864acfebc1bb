/*
 * Checks the store's contract for values, types, keys and deletions, and its behaviour when the
 * database changes underneath it. Tests about persistence write in an inner block, let the store
 * close at its end and open the same folder again, so the second round of checks reads from disk.
 * Failures are provoked through a second SQLite connection or by removing the file, and are then
 * observed through return values and the log. The fixture clears the log first because it is
 * shared by the whole process.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "PrefsTestSupport.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using prefs_test::TempDir;

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Logging::ResetForProcessStart(); }
  // Each call opens the same folder, so a test that wants to see what was saved lets the earlier
  // store go first.
  std::unique_ptr<PrefsStore> Open() { return PrefsStore::Open(dir.Path()); }

  TempDir dir;
};

TEST_F(PrefsStoreTest, IntsAndFloatsRoundTripExactlyAndSurviveReopening) {
  const std::pair<const char*, int> ints[] = {{"zero", 0},      {"one", 1},
                                              {"minus", -1},    {"max", INT_MAX},
                                              {"min", INT_MIN}, {"big", 123456789}};
  const std::pair<const char*, float> floats[] = {
      {"f.zero", 0.f},
      {"f.negzero", -0.f},
      {"f.tenth", 0.1f},
      {"f.whole", 3.f},  // must stay a float, not become the int 3
      {"f.neg", -2.75f},
      {"f.tiny", std::numeric_limits<float>::denorm_min()},
      {"f.min", std::numeric_limits<float>::min()},
      {"f.max", std::numeric_limits<float>::max()},
      {"f.inf", std::numeric_limits<float>::infinity()},
      {"f.neginf", -std::numeric_limits<float>::infinity()},
  };
  // Runs once on the store that did the writing and once on a reopened one. The default 77 is not
  // among the stored values, so a lookup that falls back to it cannot pass by chance.
  auto check = [&](const PrefsStore& store) {
    for (auto [key, value] : ints) EXPECT_EQ(store.GetInt(key, 77), value) << key;
    for (auto [key, value] : floats) {
      // Bits, so -0.0 and the last digit of 0.1f count.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 77.f)),
                std::bit_cast<std::uint32_t>(value))
          << key;
    }
    // NaN is not equal to itself, hence isnan. The default of 1 makes a lost value show up as a
    // failure.
    EXPECT_TRUE(std::isnan(store.GetFloat("f.nan", 1.f)));
  };
  {
    auto store = Open();
    for (auto [key, value] : ints) store->SetInt(key, value);
    for (auto [key, value] : floats) store->SetFloat(key, value);
    store->SetFloat("f.nan", std::numeric_limits<float>::quiet_NaN());
    check(*store);
  }
  check(*Open());
  EXPECT_EQ(Logging::LineCount(), 0u);
}

TEST_F(PrefsStoreTest, MissingKeysReadTheDefault) {
  auto store = Open();
  store->SetInt("present", 5);
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetInt("missing", 42), 42);
  EXPECT_EQ(store->GetFloat("missing"), 0.f);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_FALSE(store->HasKey("Present")) << "keys are case-sensitive";
}

TEST_F(PrefsStoreTest, IntsAndFloatsAreKeptApart) {
  auto store = Open();
  store->SetInt("asInt", 5);
  store->SetFloat("asFloat", 5.f);
  // A read of the other type is treated as a missing key and is not converted: the stored int 5
  // reads as -1 here, not as 5.0.
  EXPECT_EQ(store->GetFloat("asInt", -1.f), -1.f);
  EXPECT_EQ(store->GetInt("asFloat", -1), -1);
  EXPECT_TRUE(store->HasKey("asInt"));
  EXPECT_TRUE(store->HasKey("asFloat"));

  // A later Set of the other type replaces the value and its type.
  store->SetFloat("asInt", 2.5f);
  EXPECT_EQ(store->GetInt("asInt", -1), -1);
  EXPECT_EQ(store->GetFloat("asInt"), 2.5f);
  store->SetInt("asFloat", 9);
  EXPECT_EQ(store->GetInt("asFloat"), 9);
  EXPECT_EQ(store->GetFloat("asFloat", -1.f), -1.f);
  // Two names for four writes: changing the type replaced the entry and did not add a second one.
  // The order is by bytes, with F before I.
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"asFloat", "asInt"}));
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllLastAcrossReopening) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetFloat("b", 2.f);
    store->SetInt("c", 3);
    store->DeleteKey("b");
    // Deleting an absent key is not a failure; the log count at the end of the test would show it.
    store->DeleteKey("never-set");
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
  }
  {
    auto store = Open();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("after", 4);  // still usable
  }
  auto store = Open();
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"after"});
  EXPECT_EQ(store->GetInt("a", -1), -1);
  EXPECT_EQ(Logging::LineCount(), 0u);
}

TEST_F(PrefsStoreTest, KeysThatLookLikeSqlAreJustKeys) {
  using namespace std::string_literals;
  const std::vector<std::string> keys = {
      "",
      "it's",
      "\"quoted\"",
      "'; DROP TABLE prefs; --",
      "x' OR '1'='1",
      "?1",
      "%_*",
      "key with spaces",
      "\xc3\xbc"
      "n\xc3\xaf"
      "c\xc3\xb8"
      "de",
      "a",
      "a\0b"s,  // not the same key as "a"
      "Z",
  };
  {
    auto store = Open();
    // The values tell the keys apart: "a" is at index 9 and gets 109, while the key with the zero
    // byte gets 110. Were that key cut at the zero byte, it would overwrite the 109.
    for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
    store->SetFloat(std::string_view(), 1.5f);  // an empty view with no data is the key ""
  }
  auto store = Open();
  for (std::size_t i = 1; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
    EXPECT_TRUE(store->HasKey(keys[i]));
  }
  EXPECT_EQ(store->GetFloat(""), 1.5f);
  std::vector<std::string> sorted = keys;
  // Strings are compared byte by byte as unsigned values, so "Z" comes before "a", "a" before the
  // longer key that starts with it, and the key starting with 0xC3 last. Keys must return this
  // same order, whatever the locale.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(store->Keys(), sorted);
  store->DeleteKey("a");
  EXPECT_TRUE(store->HasKey("a\0b"s));
}

TEST_F(PrefsStoreTest, InMemoryStoresAreEmptyAndSeparate) {
  auto first = PrefsStore::OpenInMemory();
  auto second = PrefsStore::OpenInMemory();
  first->SetInt("k", 1);
  first->SetFloat("f", 0.5f);
  EXPECT_EQ(first->GetInt("k"), 1);
  EXPECT_EQ(first->GetFloat("f"), 0.5f);
  EXPECT_FALSE(second->HasKey("k"));
  EXPECT_TRUE(first->FilePath().empty());
}

// Someone else changes the file under a running game: nothing throws, reads give defaults, each
// run of failures costs one log line, and the store recovers when the file does.
TEST_F(PrefsStoreTest, FailuresAtRunTimeAreLoggedOncePerRunAndNeverThrow) {
  auto store = Open();
  store->SetInt("k", 5);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
  // ASSERT_EQ returns from the enclosing function, which here is the lambda: a failed statement
  // marks the test as failed, but the test body runs on.
  auto exec = [&](const char* sql) {
    ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(other);
  };
  exec("DROP TABLE prefs");

  // The five calls fail in each of three rounds, fifteen failures in all, yet they give just two
  // lines. Reads and writes are counted as separate runs, and each line names the first call that
  // failed in its run.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(store->GetInt("k", 9), 9);
    EXPECT_FALSE(store->HasKey("k"));
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_NO_THROW(store->SetInt("k", 6));
    EXPECT_NO_THROW(store->DeleteAll());
  }
  const std::string file = (dir / "prefs.db").string();
  ASSERT_EQ(Logging::Lines(0), (std::vector<std::string>{
                                   "Could not read setting \"k\" from " + file +
                                       ": no such table: prefs (the game goes on; "
                                       "further failures are not logged until one works again)",
                                   "Could not save setting \"k\" to " + file +
                                       ": no such table: prefs (the game goes on; "
                                       "further failures are not logged until one works again)"}));

  // The store stays open throughout, so the new table needs the columns that its queries expect.
  // The next successful calls then end the runs of failures.
  exec(
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT "
      "ROWID");
  store->SetInt("k", 7);
  EXPECT_EQ(store->GetInt("k"), 7);
  exec("DROP TABLE prefs");
  store->SetInt("k", 8);
  // Two lines from the first runs and one for the set of 8. The successful set of 7 in between is
  // what allows the write failure to be logged again.
  EXPECT_EQ(Logging::LineCount(), 3u) << "a new run of failures is logged again";
  sqlite3_close(other);
}

TEST_F(PrefsStoreTest, WritesToADeletedFileAreLoggedNotThrown) {
  auto store = Open();
  store->SetInt("k", 1);
  // POSIX lets a file be unlinked while it is open, so this succeeds although the store is still
  // running.
  std::filesystem::remove(dir / "prefs.db");
  EXPECT_NO_THROW(store->SetInt("k", 2));
  EXPECT_NO_THROW(store->SetFloat("f", 2.f));
  const auto lines = Logging::Lines(0);
  // Both sets fail, but with no success between them they belong to one run, so only the first is
  // logged.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(
      lines[0].starts_with("Could not save setting \"k\" to " + (dir / "prefs.db").string() + ": "))
      << lines[0];
}

}  // namespace

// The write count moves with every write and deletion and never with a read, so a screen that
// shows a stored value can skip the query while it stands still.
TEST(PrefsStoreWritesTest, CountsWritesAndDeletionsButNotReads) {
  auto store = PrefsStore::OpenInMemory();
  EXPECT_EQ(store->Writes(), 0u);
  store->SetInt("a", 1);
  store->SetFloat("b", 2.f);
  EXPECT_EQ(store->Writes(), 2u);
  (void)store->GetInt("a");
  (void)store->HasKey("b");
  (void)store->Keys();
  EXPECT_EQ(store->Writes(), 2u);
  store->DeleteKey("a");
  store->DeleteAll();
  // The two sets gave 2, and each deletion call adds one. DeleteAll counts as a single write, not
  // one for each row it removes.
  EXPECT_EQ(store->Writes(), 4u);
}
