/*
 * Feeds the store damaged files and unusable folders and checks how opening responds. Damage must
 * end in an empty working store, the old bytes kept under a new name and one log line, while a
 * folder that cannot be written must end in a PrefsStartupError. The damaged inputs are mostly
 * made by letting a store write a real database, reading it back as a string and spoiling part of
 * it. Log counts are compared with exact numbers, so the fixtures that check them reset the log
 * first.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <regex>

#include "PrefsTestSupport.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

// A real settings file of several pages, written by the store and closed cleanly.
std::string RealDatabase() {
  TempDir scratch;
  {
    auto store = PrefsStore::Open(scratch.Path());
    for (int i = 0; i < 400; ++i) store->SetInt("level." + std::to_string(i) + ".best_time", i);
  }
  // Read after the inner block has destroyed the store, so the bytes are those of a closed
  // database.
  return ReadBytes(scratch / "prefs.db");
}

// The range must lie inside db, because the loop indexes without a bounds check. The string is
// taken by value, so the caller's copy stays intact.
std::string WithBytesOverwritten(std::string db, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count; ++i) db[i] = '\xA5';
  return db;
}

// The damage offsets fall on page boundaries only while the store's files use pages of this size:
// kPage is then the start of the second page and 2 * kPage of the third.
constexpr std::size_t kPage = 4096;

// Builds a sound SQLite file that also has a table called prefs, but with other columns. It
// therefore opens without an error and can be told apart only by the layout of that table.
std::string ForeignDatabase() {
  TempDir scratch;
  sqlite3* db = nullptr;
  sqlite3_open((scratch / "other.db").c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00')",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(scratch / "other.db");
}

struct Damage {
  const char* name;
  // A function and not a string, so a database is built when its test runs and not while the suite
  // is being registered.
  std::function<std::string()> bytes;
  const char* reason;  // what the log line says in its brackets, or its start
};

class DamagedFileTest : public ::testing::TestWithParam<Damage> {
 protected:
  void SetUp() override { Logging::ResetForProcessStart(); }
  TempDir dir;
};

TEST_P(DamagedFileTest, IsMovedAsideUnchangedWithOneLogLineAndTheStoreStartsEmpty) {
  const std::string damaged = GetParam().bytes();
  const fs::path file = dir / "prefs.db";
  WriteBytes(file, damaged);

  auto store = PrefsStore::Open(dir.Path());
  EXPECT_TRUE(store->Keys().empty());

  const auto lines = Logging::Lines(0);
  ASSERT_EQ(lines.size(), 1u);
  std::smatch match;
  const std::regex expected(
      "Stored settings in (.*) were damaged \\((.*)\\); moved them to (.*) "
      "and started with empty settings");
  // The whole line has to match, not just a part of it. The match refers to the characters of
  // lines[0], so lines must outlive its use.
  ASSERT_TRUE(std::regex_match(lines[0], match, expected)) << lines[0];
  EXPECT_EQ(match[1].str(), file.string());
  // Only the start is compared, so a case can leave out detail that follows, such as what the
  // integrity check found.
  EXPECT_TRUE(match[2].str().starts_with(GetParam().reason)) << match[2].str();
  const fs::path moved = match[3].str();
  // The name must end at the Z. Nothing else in this folder has taken it, so a counter such as -2
  // would be wrong here.
  EXPECT_TRUE(
      std::regex_match(moved.filename().string(), std::regex(R"(prefs\.db\.damaged-\d{8}T\d{6}Z)")))
      << moved;
  EXPECT_EQ(moved.parent_path(), dir.Path());
  EXPECT_EQ(ReadBytes(moved), damaged);

  // The fresh file is a working store that opens again without complaint.
  store->SetInt("k", 3);
  // Closes the file before it is opened again, so the value below is read from disk by a second
  // store.
  store.reset();
  EXPECT_EQ(PrefsStore::Open(dir.Path())->GetInt("k"), 3);
  // Still the one line from the first opening: the reopened file was not treated as damaged.
  EXPECT_EQ(Logging::LineCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFileTest,
    ::testing::Values(
        Damage{"GarbageText", [] { return std::string("volume=7\nsensitivity=2.5\n"); },
               "file is not a database"},
        Damage{"FewBytes", [] { return std::string("SQL"); }, "file is not a database"},
        Damage{"HeaderOnly", [] { return RealDatabase().substr(0, 100); }, ""},
        Damage{"TruncatedToHalf",
               [] {
                 const std::string db = RealDatabase();
                 return db.substr(0, db.size() / 2);
               },
               "database disk image is malformed"},
        Damage{"CorruptPageHeader", [] { return WithBytesOverwritten(RealDatabase(), kPage, 16); },
               ""},
        Damage{"CorruptWholePage",
               [] { return WithBytesOverwritten(RealDatabase(), 2 * kPage, kPage); }, ""},
        // Page headers intact, cells overwritten: only the integrity check notices.
        Damage{"CorruptCellsOfTheLastPage",
               [] {
                 const std::string db = RealDatabase();
                 // With 4096-byte pages this spoils bytes 2096 to 3095 of the last page, well
                 // clear of the header at its start.
                 return WithBytesOverwritten(db, db.size() - 2000, 1000);
               },
               "integrity check failed: "},
        Damage{"AnotherProgramsDatabase", ForeignDatabase,
               "its settings table has an unknown layout"}),
    [](const auto& info) { return std::string(info.param.name); });

class PrefsStartupTest : public ::testing::Test {
 protected:
  void SetUp() override { Logging::ResetForProcessStart(); }
  TempDir dir;
};

// A file created but never written (the game died right after creating it) is an empty store.
TEST_F(PrefsStartupTest, AnEmptyFileIsAnEmptyStoreNotDamage) {
  WriteBytes(dir / "prefs.db", "");
  auto store = PrefsStore::Open(dir.Path());
  EXPECT_TRUE(store->Keys().empty());
  store->SetInt("k", 1);
  store.reset();
  EXPECT_EQ(PrefsStore::Open(dir.Path())->GetInt("k"), 1);
  EXPECT_EQ(Logging::LineCount(), 0u);
  // Both stores are closed by now, so the single entry is prefs.db itself, with no journal file or
  // renamed copy beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
      << "nothing was moved aside";
}

// The journal files go with the damaged file (a stale journal beside the fresh file would be
// replayed into it), and closing the damaged file must not fold its journal into it.
TEST_F(PrefsStartupTest, JournalFilesMoveWithTheDamagedFileUntouched) {
  const std::string db = WithBytesOverwritten(RealDatabase(), kPage, 16);
  const std::string wal(8192, '\x5A');
  WriteBytes(dir / "prefs.db", db);
  WriteBytes(dir / "prefs.db-wal", wal);
  WriteBytes(dir / "prefs.db-shm", std::string(32768, '\0'));

  // The returned store is a temporary and is destroyed at the end of this statement, so the folder
  // is examined after it has closed.
  PrefsStore::Open(dir.Path());

  fs::path moved;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    // The class \w does not include a hyphen, so the names ending in -wal and -shm are passed over
    // and only the main file is picked.
    if (std::regex_match(entry.path().filename().string(), std::regex(R"(prefs\.db\.damaged-\w+)")))
      moved = entry.path();
  }
  ASSERT_FALSE(moved.empty());
  EXPECT_EQ(ReadBytes(moved), db);
  // The += operator appends text without a path separator, and it works on a temporary copy, so
  // moved keeps its value for the next check.
  EXPECT_EQ(ReadBytes(fs::path(moved) += "-wal"), wal);
  EXPECT_TRUE(fs::exists(fs::path(moved) += "-shm"));
  EXPECT_EQ(Logging::LineCount(), 1u);
}

// Formats a time in UTC, cut to whole seconds, in the form the store uses in the names of moved
// files. Local time would give names that do not collide with the store's.
std::string StampAt(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

TEST_F(PrefsStartupTest, AnEarlierDamagedFileOfTheSameSecondIsNeverOverwritten) {
  // Taken names for this second and the next, so the store has to count on.
  const auto now = std::chrono::system_clock::now();
  std::vector<fs::path> earlier;
  // The clock may tick over between taking now and the call to Open; occupying both seconds forces
  // a collision in either case.
  for (auto when : {now, now + std::chrono::seconds(1)}) {
    earlier.push_back(dir / ("prefs.db.damaged-" + StampAt(when)));
    WriteBytes(earlier.back(), "earlier damage");
  }
  WriteBytes(dir / "prefs.db", "new damage");

  PrefsStore::Open(dir.Path());

  for (const auto& file : earlier) EXPECT_EQ(ReadBytes(file), "earlier damage");
  const auto lines = Logging::Lines(0);
  ASSERT_EQ(lines.size(), 1u);
  std::smatch match;
  // The plain name is taken, so the first counter to be tried is expected to be 2, and the log
  // line must give the name with it.
  ASSERT_TRUE(std::regex_search(lines[0], match, std::regex(R"(moved them to (\S+-2) and)")))
      << lines[0];
  EXPECT_EQ(ReadBytes(match[1].str()), "new damage");
}

struct BadFolder {
  const char* name;
  // Gets the test's own folder, puts the obstacle into it and returns the path that Open is to be
  // given.
  std::function<fs::path(const TempDir&)> make;
};

class UnwritableFolderTest : public ::testing::TestWithParam<BadFolder> {
 protected:
  TempDir dir;
};

TEST_P(UnwritableFolderTest, StartupErrorNamesTheFolder) {
  const fs::path dataDir = GetParam().make(dir);
  try {
    PrefsStore::Open(dataDir);
    FAIL() << "opened " << dataDir;
  } catch (const PrefsStartupError& error) {
    const std::string message = error.what();
    const std::string start = "cannot write the data folder " + dataDir.string() + ": ";
    EXPECT_TRUE(message.starts_with(start)) << message;
    // The message must go on after the colon. The cause itself is not compared, since it differs
    // between the two cases.
    EXPECT_GT(message.size(), start.size()) << "says why";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableFolderTest,
    ::testing::Values(
        // Root ignores permission bits, so the folder is made unreachable through a file.
        BadFolder{"BelowARegularFile",
                  [](const TempDir& dir) {
                    WriteBytes(dir / "afile", "x");
                    return dir / "afile" / "sub";
                  }},
        BadFolder{"IsARegularFile",
                  [](const TempDir& dir) {
                    WriteBytes(dir / "afile", "x");
                    return dir / "afile";
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStartupPermissionsTest, AFolderWithoutWritePermissionIsAStartupError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes regardless of permission bits";
  TempDir dir;
  fs::create_directory(dir / "locked");
  // Read and execute let the owner list and enter the folder, but creating a file in it needs the
  // write bit.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  try {
    PrefsStore::Open(dir / "locked");
    // This does not leave the test the way FAIL would, so the permissions below are restored in
    // either case.
    ADD_FAILURE() << "opened a folder without write permission";
  } catch (const PrefsStartupError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot write the data folder " + (dir / "locked").string() + ": Permission denied");
  }
  // Gives write access back so that the TempDir destructor can delete whatever the folder may
  // hold.
  fs::permissions(dir / "locked", fs::perms::owner_all);
}

TEST(PrefsStartupFolderTest, AMissingDataFolderIsCreated) {
  TempDir dir;
  const fs::path dataDir = dir / "a" / "b" / "redmarch";
  // Three levels are missing below dir, so creating just the last one would not be enough.
  PrefsStore::Open(dataDir)->SetInt("k", 1);
  EXPECT_TRUE(fs::is_regular_file(dataDir / "prefs.db"));
}

}  // namespace
