#pragma once

#include <chrono>
#include <string>

// What the game asks of the phone's local-notification service: channels to post on, and
// notifications to show at a set time, whether or not the game is running then.
namespace notifications {

struct Channel {
  std::string id;
  std::string name;
  int importance = 3;  // 0 none ... 4 high, as the phone counts
  std::string description;
};

struct Notification {
  std::string title;
  std::string text;
  std::chrono::system_clock::time_point fireTime;  // the instant it shows
  int utcOffsetMinutes = 0;                        // the zone it was set in, to show it in
  std::string smallIcon;
  std::string largeIcon;
};

class Service {
 public:
  virtual ~Service() = default;
  // Registering a channel again replaces its attributes and keeps what was posted on it.
  virtual void RegisterChannel(const Channel& channel) = 0;
  // Answers the notification's number, or -1 when the service could not keep it.
  virtual long long Schedule(const Notification& notification, const std::string& channelId) = 0;
};

// The service of this run, set by the app; none in tests that do not set one (nothing is
// scheduled then).
Service* Current();
void Use(Service* service);

}  // namespace notifications
