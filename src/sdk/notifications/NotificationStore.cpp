/*
 * Keeps channels and scheduled notifications in a SQLite database that several processes may
 * share. A row is pending while its delivered_at is NULL; delivery claims it with a conditional
 * update, shows it through the caller's function, then records how that went. Failures while
 * opening throw StoreError, whereas later write failures are logged and the call carries on or
 * answers -1. Times are stored as whole seconds since the epoch.
 */
#include "sdk/notifications/NotificationStore.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/log/Logging.h"

namespace notifications {

namespace {

constexpr const char* kFileName = "notifications.db";

// IF NOT EXISTS lets this run at every open without touching existing rows. AUTOINCREMENT keeps a
// notification's number from being used again, and the partial index holds only undelivered rows,
// so the search for due ones stays small as history grows.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS channels ("
    " id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, importance INTEGER NOT NULL,"
    " description TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL, title TEXT NOT NULL,"
    " text TEXT NOT NULL, fire_at INTEGER NOT NULL, utc_offset_minutes INTEGER NOT NULL,"
    " small_icon TEXT NOT NULL, large_icon TEXT NOT NULL,"
    " delivered_at INTEGER, delivered_by TEXT, delivered_how TEXT);"
    "CREATE INDEX IF NOT EXISTS pending ON notifications (fire_at) WHERE delivered_at IS NULL;";

// Select reads these columns by position, so a change of order here must be made there too.
constexpr const char* kColumns =
    "SELECT id, channel, title, text, fire_at, utc_offset_minutes, small_icon, large_icon, delivered_at,"
    " delivered_by, delivered_how FROM notifications ";

using Clock = std::chrono::system_clock;

// The fraction is cut off: a fire time of 100.9 s is stored as 100 and is due once the clock reads
// 100.0.
long long Seconds(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
Clock::time_point At(long long seconds) { return Clock::time_point(std::chrono::seconds(seconds)); }

// A prepared statement that finalizes itself.
class Statement {
 public:
  // A failed prepare leaves s_ null, which callers test before binding; Step then answers
  // SQLITE_ERROR and finalizing null does nothing.
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return s_ != nullptr; }
  Statement& Bind(int i, long long v) {
    sqlite3_bind_int64(s_, i, v);
    return *this;
  }
  Statement& Bind(int i, std::string_view v) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view need not outlive this call.
    // Parameters count from 1, result columns from 0.
    sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  int Step() { return s_ ? sqlite3_step(s_) : SQLITE_ERROR; }
  long long Int(int i) const { return sqlite3_column_int64(s_, i); }
  bool Null(int i) const { return sqlite3_column_type(s_, i) == SQLITE_NULL; }
  std::string Text(int i) const {
    const unsigned char* t = sqlite3_column_text(s_, i);
    // A NULL column reads as an empty string, as delivered_by does on a pending row.
    return t ? reinterpret_cast<const char*>(t) : "";
  }

 private:
  sqlite3_stmt* s_ = nullptr;
};

// sqlite3_errmsg describes the connection's latest call, so log before using the database again.
void LogFailure(sqlite3* db, std::string_view what) {
  Logging::Log("notifications: could not " + std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

std::unique_ptr<NotificationStore> NotificationStore::Open(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const std::string file = (dataDir / kFileName).string();
  // The store owns the handle before opening is tried, since SQLite usually hands one back even on
  // failure; a throw then closes it through the destructor.
  std::unique_ptr<NotificationStore> store(new NotificationStore());
  if (sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    throw StoreError("cannot open " + file + ": " + (store->db_ ? sqlite3_errmsg(store->db_) : "out of memory"));
  // Another process may be writing for a moment: wait rather than fail.
  sqlite3_busy_timeout(store->db_, 2000);
  char* error = nullptr;
  // With write-ahead logging, readers in one process are not blocked by a writer in another.
  const std::string setup = std::string("PRAGMA journal_mode = WAL;") + kSchema;
  if (sqlite3_exec(store->db_, setup.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError("cannot set up " + file + ": " + why);
  }
  return store;
}

std::unique_ptr<NotificationStore> NotificationStore::OpenInMemory() {
  std::unique_ptr<NotificationStore> store(new NotificationStore());
  if (sqlite3_open(":memory:", &store->db_) != SQLITE_OK) throw StoreError("cannot open an in-memory store");
  store->Exec(kSchema);
  return store;
}

// Statements live only inside the methods, so all are finalized by now and the close is not
// refused for open ones. A null handle is accepted.
NotificationStore::~NotificationStore() { sqlite3_close(db_); }

void NotificationStore::Exec(const char* sql) const {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError("cannot set up the notifications: " + why);
  }
}

// The conflict clause updates the row in place when the id exists, so registering twice leaves one
// channel with the latest attributes.
void NotificationStore::RegisterChannel(const Channel& c) {
  Statement s(db_,
              "INSERT INTO channels (id, name, importance, description) VALUES (?1, ?2, ?3, ?4)"
              " ON CONFLICT (id) DO UPDATE SET name = ?2, importance = ?3, description = ?4");
  if (!s || s.Bind(1, c.id).Bind(2, c.name).Bind(3, c.importance).Bind(4, c.description).Step() != SQLITE_DONE)
    LogFailure(db_, "register channel " + c.id);
}

long long NotificationStore::Schedule(const Notification& n, const std::string& channelId) {
  Statement s(db_,
              "INSERT INTO notifications (channel, title, text, fire_at, utc_offset_minutes, small_icon, large_icon)"
              " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  if (!s || s.Bind(1, channelId)
                    .Bind(2, n.title)
                    .Bind(3, n.text)
                    .Bind(4, Seconds(n.fireTime))
                    .Bind(5, n.utcOffsetMinutes)
                    .Bind(6, n.smallIcon)
                    .Bind(7, n.largeIcon)
                    .Step() != SQLITE_DONE) {
    LogFailure(db_, "schedule \"" + n.title + "\"");
    return -1;
  }
  // The id column is the table's rowid, so this is the number later seen as Entry::id.
  return sqlite3_last_insert_rowid(db_);
}

std::vector<Channel> NotificationStore::Channels() const {
  std::vector<Channel> out;
  Statement s(db_, "SELECT id, name, importance, description FROM channels ORDER BY id");
  while (s.Step() == SQLITE_ROW)
    out.push_back({s.Text(0), s.Text(1), static_cast<int>(s.Int(2)), s.Text(3)});
  return out;
}

std::vector<NotificationStore::Entry> NotificationStore::Select(const char* where, long long bound) const {
  std::vector<Entry> out;
  Statement s(db_, (std::string(kColumns) + where).c_str());
  if (!s) return out;
  // A negative bound means that `where` has no ?1 to fill, as in List.
  if (bound >= 0) s.Bind(1, bound);
  while (s.Step() == SQLITE_ROW) {
    Entry e;
    e.id = s.Int(0);
    e.channel = s.Text(1);
    e.notification = {s.Text(2), s.Text(3), At(s.Int(4)), static_cast<int>(s.Int(5)), s.Text(6), s.Text(7)};
    // For a pending row deliveredAt keeps its initial value.
    if (!s.Null(8)) e.deliveredAt = At(s.Int(8));
    e.deliveredBy = s.Text(9);
    e.deliveredHow = s.Text(10);
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<NotificationStore::Entry> NotificationStore::List() const { return Select("ORDER BY id", -1); }

std::vector<NotificationStore::Entry> NotificationStore::DeliverDue(Clock::time_point now, std::string_view by,
                                                                    const Show& show) {
  std::vector<Entry> delivered;
  // Select has read every row and finalized its query before the loop starts, so the updates and
  // the callback do not run inside an open read.
  for (Entry& e : Select("WHERE delivered_at IS NULL AND fire_at <= ?1 ORDER BY fire_at, id", Seconds(now))) {
    // The claim: only one process's update finds it still pending.
    Statement claim(db_, "UPDATE notifications SET delivered_at = ?1, delivered_by = ?2 WHERE id = ?3 AND delivered_at IS NULL");
    if (!claim || claim.Bind(1, Seconds(now)).Bind(2, by).Bind(3, e.id).Step() != SQLITE_DONE) {
      LogFailure(db_, "claim notification " + std::to_string(e.id));
      continue;
    }
    // If two processes both selected row 7, the second update matches nothing and changes 0 rows,
    // so only the first goes on to show it.
    if (sqlite3_changes(db_) != 1) continue;  // another process had it first
    // Rounded to whole seconds so that the entry equals what a later List reads back.
    e.deliveredAt = At(Seconds(now));
    e.deliveredBy = by;
    // Showing comes after the claim, so a process that stops in between leaves the entry claimed
    // and it is not shown twice.
    e.deliveredHow = show ? show(e) : "recorded";
    Statement how(db_, "UPDATE notifications SET delivered_how = ?1 WHERE id = ?2");
    // A failure here loses only the stored description; the entry was shown and is still returned.
    if (!how || how.Bind(1, e.deliveredHow).Bind(2, e.id).Step() != SQLITE_DONE) LogFailure(db_, "record a delivery");
    delivered.push_back(std::move(e));
  }
  return delivered;
}

}  // namespace notifications
