#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/notifications/LocalNotifications.h"

struct sqlite3;

namespace notifications {

// The notification file cannot be opened or set up; only Open throws it.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The local-notification service of the desktop build: channels and notifications in one
// SQLite file (notifications.db in the data folder), so what was scheduled survives a restart
// and a kill. Every change is its own transaction, committed before the call returns.
//
// Several processes may hold the file at once (the game, and `redmarch --deliver-due-reminders`
// run by a timer): a notification is claimed for delivery by one statement that only succeeds
// while it is still pending, so it is delivered once whoever delivers it.
class NotificationStore : public Service {
 public:
  struct Entry {
    long long id = 0;
    std::string channel;
    Notification notification;
    std::optional<std::chrono::system_clock::time_point> deliveredAt;
    std::string deliveredBy;  // which process delivered it ("game", "timer")
    std::string deliveredHow; // how it was shown: the desktop's service, or only recorded, and why
  };

  static std::unique_ptr<NotificationStore> Open(const std::filesystem::path& dataDir);
  static std::unique_ptr<NotificationStore> OpenInMemory();
  ~NotificationStore() override;
  NotificationStore(const NotificationStore&) = delete;
  NotificationStore& operator=(const NotificationStore&) = delete;

  void RegisterChannel(const Channel& channel) override;
  long long Schedule(const Notification& notification, const std::string& channelId) override;

  std::vector<Channel> Channels() const;
  // Every notification, in the order scheduled.
  std::vector<Entry> List() const;

  // How a claimed notification was shown; `show` answers it.
  using Show = std::function<std::string(const Entry& entry)>;
  // Delivers every pending notification whose time has come at `now`: claims it, then has
  // `show` put it on screen, and records how. Answers the ones this call delivered.
  std::vector<Entry> DeliverDue(std::chrono::system_clock::time_point now, std::string_view by, const Show& show);

 private:
  NotificationStore() = default;
  void Exec(const char* sql) const;
  std::vector<Entry> Select(const char* where, long long bound) const;

  sqlite3* db_ = nullptr;
};

}  // namespace notifications
