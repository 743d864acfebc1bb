#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The data folder or the settings file cannot be used at all. Only Open throws it; the app
// reports the message and ends with a non-zero status.
class PrefsStartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The stored settings: int and float values by key, in one SQLite file (prefs.db in the data
// folder) with a write-ahead journal. Every Set or Delete is its own transaction, committed
// before the call returns, so nothing is waiting for a Save.
//
// Durability: synchronous=NORMAL by default. A value whose Set has returned is in the journal
// file (in the OS's hands), so it survives the process being killed straight after, which is how
// a phone usually ends a game. A power cut may lose the writes since the last checkpoint (at most
// about a thousand) but never leaves the file inconsistent. FULL adds an fsync per write and also
// survives a power cut. On the build machine (bench/prefs_bench.cpp) a write took 25-32 us mean,
// p99 32-44 us with NORMAL, and 165-175 us mean, p99 290-355 us with FULL: both inside the 1 ms a
// write may take on the main thread there, but FULL is six times dearer and its cost is a flash
// fsync, which on phones is slower and far less predictable than on a desktop disk. Settings
// written just before a power cut are not worth that on every write.
// The price of NORMAL: its fsyncs all happen in the checkpoint SQLite runs after every ~1000
// writes, so that one write takes 12-16 ms here (FULL's worst write was 3-4 ms); it stays out of
// the p99 and settings are not written every frame.
//
// Failures after start-up (disk full, file removed, ...) never throw: the store logs one line,
// then stays quiet until an operation of the same kind (read or write) works again, so a game
// that saves every frame does not flood the log. Reads that fail return the default.
//
// Ints and floats are kept apart as the engine the game was written against does: GetInt on a
// key that holds a float returns the default and vice versa; HasKey is true for either.
//
// Not thread-safe, on purpose: the game touches settings from the main thread only, so the
// connection is opened without SQLite's mutexes and the store takes no locks.
class PrefsStore {
 public:
  enum class Synchronous { Normal, Full };
  struct Options {
    Synchronous synchronous = Synchronous::Normal;
  };

  // Opens or creates dataDir/prefs.db, creating dataDir if needed. A damaged file is moved aside
  // (prefs.db.damaged-<UTC time>, with its journal files) with one log line, and the store starts
  // empty. Throws PrefsStartupError if the folder cannot be created or written.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir);
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir,
                                          const Options& options);
  // An empty store that lives as long as the object; for tests.
  static std::unique_ptr<PrefsStore> OpenInMemory();

  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  std::vector<std::string> Keys() const;  // sorted by byte value

  // dataDir/prefs.db; empty for an in-memory store.
  const std::filesystem::path& FilePath() const { return filePath; }
  // How many writes and deletions the store has been asked for, so a reader that shows a value
  // every frame can tell, without a query, whether it may have changed.
  std::uint64_t Writes() const { return writes; }

 private:
  enum Query {
    kGetInt,
    kGetFloat,
    kHasKey,
    kSetInt,
    kSetFloat,
    kDeleteKey,
    kDeleteAll,
    kKeys,
    kQueryCount
  };

  explicit PrefsStore(std::filesystem::path file);
  static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file,
                                              const Options& options);
  void PrepareQueries();
  enum class Action { Read, List, Save, Delete, DeleteAll };
  // Logs the first failure of a run of failed reads or writes; a success ends the run.
  void Check(int rc, Action action, std::string_view key = {}) const;
  bool FileWasMoved() const;

  std::filesystem::path filePath;
  std::uint64_t writes = 0;
  std::string label;  // how log lines name this store
  sqlite3* db = nullptr;
  std::array<sqlite3_stmt*, kQueryCount> queries{};
  mutable bool readsFailing = false;
  mutable bool writesFailing = false;
};
