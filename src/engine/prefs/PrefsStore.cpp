#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/log/Logging.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.db";

// No declared type on `value`: that column keeps what it is given, so a float that happens to be
// whole stays a REAL and an int stays an INTEGER. (A type name such as ANY would give it numeric
// affinity, which turns 3.0 into 3.)
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value"
    ") WITHOUT ROWID";

// Indexed by PrefsStore::Query.
constexpr const char* kQueries[] = {
    "SELECT value FROM prefs WHERE key = ?1 AND type = 'int'",
    "SELECT value FROM prefs WHERE key = ?1 AND type = 'float'",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, 'int', ?2)",
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, 'float', ?2)",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key FROM prefs ORDER BY key",
};

// Thrown inside Open only, when the file's contents are not a usable settings database; Open
// catches it and moves the file aside.
struct DamagedFile {
  std::string reason;
};

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using OwnedStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Closing a connection normally checkpoints the journal into the file; one that found damage must
// leave the file exactly as it was.
[[noreturn]] void ThrowDamaged(sqlite3* db, std::string reason) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  throw DamagedFile{std::move(reason)};
}

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// One log line per message, whatever SQLite or the key put in it.
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool lastWasSpace = false;
  for (char c : text) {
    const bool space = static_cast<unsigned char>(c) < 0x20;
    if (space && lastWasSpace) continue;
    out += space ? ' ' : c;
    lastWasSpace = space;
  }
  const auto first = out.find_first_not_of(' ');
  const auto last = out.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

std::string Quoted(std::string_view key) {
  return "\"" + OneLine(key) + "\"";
}

[[noreturn]] void ThrowUnwritableFolder(const fs::path& dir, const std::string& why) {
  throw PrefsStartupError("cannot write the data folder " + dir.string() + ": " + why);
}

// Checks for real that files can be made in the folder; permission bits alone do not tell (root,
// read-only mounts, a full disk).
void PrepareFolder(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!ec && !fs::is_directory(dir, ec) && !ec)
    ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) ThrowUnwritableFolder(dir, ec.message());

  const fs::path probe = dir / (".prefs-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) ThrowUnwritableFolder(dir, std::generic_category().message(errno));
  const bool wrote = ::write(fd, "x", 1) == 1;
  const int writeError = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!wrote) ThrowUnwritableFolder(dir, std::generic_category().message(writeError));
}

// SQLite would replay a leftover rollback journal into a file before finding out that the file
// is not a database, so bytes that cannot be a database are caught before SQLite sees them. An
// empty file is a database that was created but never written (a crash right after first
// creation leaves one) and is fine.
bool HasForeignHeader(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;  // missing or unreadable: opening it says what is wrong
  char head[16] = {};
  in.read(head, sizeof head);
  const std::streamsize got = in.gcount();
  if (got == 0) return false;
  return got < 16 || std::memcmp(head, "SQLite format 3\0", 16) != 0;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// 0 or an errno. Never replaces an existing target: the damaged files are all we have of the
// player's settings.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
    // Otherwise the file system cannot refuse for us; the check below is enough for one game.
#endif
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Moves the file and its journal files to <file>.damaged-<UTC time>[-n][-wal|-shm|-journal], so
// SQLite would still pair them if someone opens the moved copy to look inside.
fs::path MoveAside(const fs::path& file) {
  const std::string stamp = UtcStamp();
  auto fail = [&](int error) -> PrefsStartupError {
    return PrefsStartupError("cannot move the damaged stored settings " + file.string() +
                             " aside: " + std::generic_category().message(error));
  };
  for (int n = 1; n <= 1000; ++n) {
    fs::path target = file;
    target += ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
    bool taken = Exists(target);
    for (const char* side : kSideFiles) taken = taken || Exists(fs::path(target) += side);
    if (taken) continue;

    if (const int error = RenameNoReplace(file, target)) {
      if (error == EEXIST) continue;
      throw fail(error);
    }
    for (const char* side : kSideFiles) {
      const fs::path from = fs::path(file) += side;
      if (!Exists(from)) continue;
      // A journal left beside a fresh prefs.db would be replayed into it.
      if (const int error = RenameNoReplace(from, fs::path(target) += side)) throw fail(error);
    }
    return target;
  }
  throw fail(EEXIST);
}

// Runs one statement while opening and returns the first column of its first row ("" if none).
// Damage found on the way becomes DamagedFile; any other failure means the file cannot be used.
std::string OpenStep(sqlite3* db, const char* sql, const fs::path& file) {
  auto failed = [&](int rc) {
    const std::string message = sqlite3_errmsg(db);
    if (IsDamage(rc)) ThrowDamaged(db, message);
    throw PrefsStartupError("cannot open the stored settings " + file.string() + ": " + message);
  };
  sqlite3_stmt* raw = nullptr;
  if (const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr); rc != SQLITE_OK) failed(rc);
  OwnedStatement statement(raw);
  const int rc = sqlite3_step(raw);
  if (rc == SQLITE_DONE) return "";
  if (rc != SQLITE_ROW) failed(rc);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
  std::string first = text ? text : "";
  // Drain the rest so errors found after the first row are not missed.
  int more = SQLITE_ROW;
  while ((more = sqlite3_step(raw)) == SQLITE_ROW) {
  }
  if (more != SQLITE_DONE) failed(more);
  return first;
}

// Reads only: nothing may be written to a file that might be moved aside.
void CheckHealth(sqlite3* db, const fs::path& file) {
  const std::string verdict = OpenStep(db, "PRAGMA quick_check", file);
  if (verdict != "ok") {
    std::string_view problem = verdict;
    if (constexpr std::string_view kPrefix = "*** in database main ***";
        problem.starts_with(kPrefix))
      problem.remove_prefix(kPrefix.size());
    ThrowDamaged(db, "integrity check failed: " + OneLine(problem));
  }
  const std::string hasTable =
      OpenStep(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", file);
  if (hasTable.empty()) return;
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
  OwnedStatement statement(raw);
  if (rc != SQLITE_OK) {
    ThrowDamaged(db,
                 "its settings table has an unknown layout: " + std::string(sqlite3_errmsg(db)));
  }
}

// Resets a statement when the call that ran it ends. A SELECT left unreset holds its read
// transaction open, which stops checkpoints from recycling the journal, so it would grow forever.
class Running {
 public:
  Running(sqlite3_stmt* statement, std::string_view key) : statement(statement) {
    // An empty string_view may carry a null pointer, which SQLite would bind as NULL.
    rc = sqlite3_bind_text(statement, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                           SQLITE_STATIC);
  }
  explicit Running(sqlite3_stmt* statement) : statement(statement) {}
  ~Running() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return rc == SQLITE_OK ? sqlite3_step(statement) : rc; }
  sqlite3_stmt* get() const { return statement; }

 private:
  sqlite3_stmt* statement;
  int rc = SQLITE_OK;
};

}  // namespace

PrefsStore::PrefsStore(fs::path file)
    : filePath(std::move(file)),
      label(filePath.empty() ? std::string("the in-memory settings") : filePath.string()) {}

PrefsStore::~PrefsStore() {
  for (sqlite3_stmt* query : queries) sqlite3_finalize(query);
  sqlite3_close_v2(db);
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& dataDir) {
  return Open(dataDir, Options{});
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& dataDir, const Options& options) {
  PrepareFolder(dataDir);
  const fs::path file = dataDir / kFileName;
  std::string reason;
  try {
    return OpenFile(file, options);
  } catch (const DamagedFile& damage) {
    reason = OneLine(damage.reason);
  }
  // The damaged connection is closed by now, so the files can move.
  const fs::path moved = MoveAside(file);
  Logging::Log("Stored settings in " + file.string() + " were damaged (" + reason +
               "); moved them to " + moved.string() + " and started with empty settings");
  try {
    return OpenFile(file, options);
  } catch (const DamagedFile& damage) {
    throw PrefsStartupError("cannot start empty stored settings in " + file.string() + ": " +
                            OneLine(damage.reason));
  }
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const fs::path& file, const Options& options) {
  if (HasForeignHeader(file)) throw DamagedFile{"file is not a database"};

  std::unique_ptr<PrefsStore> store(new PrefsStore(file));
  const int rc =
      sqlite3_open_v2(file.c_str(), &store->db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    throw PrefsStartupError("cannot open the stored settings " + file.string() + ": " +
                            (store->db ? sqlite3_errmsg(store->db) : sqlite3_errstr(rc)));
  }
  sqlite3* db = store->db;
  sqlite3_extended_result_codes(db, 1);
  // Another copy of the game on the same folder holds the write lock only for one small write.
  sqlite3_busy_timeout(db, 200);
  if (sqlite3_db_readonly(db, "main") == 1) {
    throw PrefsStartupError("cannot write the stored settings " + file.string() +
                            ": the file is read-only");
  }

  CheckHealth(db, file);

  const std::string mode = OpenStep(db, "PRAGMA journal_mode = WAL", file);
  if (mode != "wal") {
    Logging::Log("Stored settings in " + file.string() +
                 " cannot use a write-ahead journal here; using journal mode " + mode);
  }
  OpenStep(db,
           options.synchronous == Synchronous::Full ? "PRAGMA synchronous = FULL"
                                                    : "PRAGMA synchronous = NORMAL",
           file);
  OpenStep(db, kCreateTable, file);
  store->PrepareQueries();
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
  std::unique_ptr<PrefsStore> store(new PrefsStore(fs::path()));
  if (sqlite3_open_v2(":memory:", &store->db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    throw PrefsStartupError("cannot open in-memory settings: out of memory");
  }
  sqlite3_extended_result_codes(store->db, 1);
  OpenStep(store->db, kCreateTable, store->filePath);
  store->PrepareQueries();
  return store;
}

void PrefsStore::PrepareQueries() {
  static_assert(std::size(kQueries) == kQueryCount);
  for (int i = 0; i < kQueryCount; ++i) {
    const int rc =
        sqlite3_prepare_v3(db, kQueries[i], -1, SQLITE_PREPARE_PERSISTENT, &queries[i], nullptr);
    if (rc != SQLITE_OK) {
      throw PrefsStartupError("cannot open the stored settings " + label + ": " +
                              sqlite3_errmsg(db));
    }
  }
}

void PrefsStore::Check(int rc, Action action, std::string_view key) const {
  const bool write =
      action == Action::Save || action == Action::Delete || action == Action::DeleteAll;
  bool& failing = write ? writesFailing : readsFailing;
  std::string why;
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    why = OneLine(sqlite3_errmsg(db));
  } else if (write && FileWasMoved()) {
    // SQLite keeps writing into a deleted file's open handle without complaint.
    why = "the file was removed or replaced while the game ran, so what is saved now is lost";
  } else {
    failing = false;
    return;
  }
  if (failing) return;
  failing = true;
  std::string what;
  switch (action) {
    case Action::Read:
      what = "read setting " + Quoted(key) + " from";
      break;
    case Action::List:
      what = "list the settings in";
      break;
    case Action::Save:
      what = "save setting " + Quoted(key) + " to";
      break;
    case Action::Delete:
      what = "delete setting " + Quoted(key) + " from";
      break;
    case Action::DeleteAll:
      what = "delete all settings from";
      break;
  }
  Logging::Log("Could not " + what + " " + label + ": " + why +
               " (the game goes on; further failures are not logged until one works again)");
}

bool PrefsStore::FileWasMoved() const {
  if (filePath.empty()) return false;
  int moved = 0;
  return sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  Running read(queries[kGetInt], key);
  const int rc = read.Step();
  Check(rc, Action::Read, key);
  return rc == SQLITE_ROW ? sqlite3_column_int(read.get(), 0) : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  Running read(queries[kGetFloat], key);
  const int rc = read.Step();
  Check(rc, Action::Read, key);
  if (rc != SQLITE_ROW) return defaultValue;
  // SQLite stores a NaN as NULL.
  if (sqlite3_column_type(read.get(), 0) == SQLITE_NULL)
    return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(sqlite3_column_double(read.get(), 0));
}

bool PrefsStore::HasKey(std::string_view key) const {
  Running read(queries[kHasKey], key);
  const int rc = read.Step();
  Check(rc, Action::Read, key);
  return rc == SQLITE_ROW;
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  Running read(queries[kKeys]);
  int rc = SQLITE_ROW;
  while ((rc = read.Step()) == SQLITE_ROW) {
    // As a blob, so a key with a NUL inside comes back whole.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(read.get(), 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(read.get(), 0));
    keys.emplace_back(bytes ? bytes : "", size);
  }
  Check(rc, Action::List);
  return keys;
}

void PrefsStore::SetInt(std::string_view key, int value) {
  ++writes;
  Running write(queries[kSetInt], key);
  sqlite3_bind_int(write.get(), 2, value);
  Check(write.Step(), Action::Save, key);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  ++writes;
  Running write(queries[kSetFloat], key);
  // float -> double is exact, and so is the way back, so the value round-trips bit for bit.
  sqlite3_bind_double(write.get(), 2, static_cast<double>(value));
  Check(write.Step(), Action::Save, key);
}

void PrefsStore::DeleteKey(std::string_view key) {
  ++writes;
  Running write(queries[kDeleteKey], key);
  Check(write.Step(), Action::Delete, key);
}

void PrefsStore::DeleteAll() {
  ++writes;
  Running write(queries[kDeleteAll]);
  Check(write.Step(), Action::DeleteAll);
}
