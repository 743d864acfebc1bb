// notifications: what the phone's local-notification service holds.

#include <string>

#include "app/Game.h"
#include "app/automation/Console.h"
#include "app/automation/Requests.h"
#include "engine/core/IsoTime.h"

using nlohmann::json;

namespace {

// Only reads the store, so asking neither delivers nor removes a notification.
json ListNotifications(Console& console, const json&) {
  const notifications::NotificationStore& store = console.game().notifications();
  json channels = json::array();
  for (const notifications::Channel& c : store.Channels())
    channels.push_back({{"id", c.id}, {"name", c.name}, {"importance", c.importance}, {"description", c.description}});
  json list = json::array();
  for (const notifications::NotificationStore::Entry& e : store.List()) {
    const notifications::Notification& n = e.notification;
    // Both times are written in the notification's own offset, not the phone's present one: 08:30
    // UTC with an offset of 60 reads as 09:30. Changing the phone's zone later leaves them as they
    // were.
    const int offset = n.utcOffsetMinutes;
    json entry{{"id", e.id},
               {"channel", e.channel},
               {"title", n.title},
               {"text", n.text},
               {"fireTime", IsoTime::FormatInZone(n.fireTime, offset)},
               {"smallIcon", n.smallIcon},
               {"largeIcon", n.largeIcon},
               {"state", e.deliveredAt ? "delivered" : "pending"}};
    // The three delivery fields exist only on a delivered entry, in step with `state`;
    // `deliveredAt` is empty on a pending one and must not be dereferenced.
    if (e.deliveredAt) {
      entry["deliveredAt"] = IsoTime::FormatInZone(*e.deliveredAt, offset);
      entry["deliveredBy"] = e.deliveredBy;
      entry["deliveredHow"] = e.deliveredHow;
    }
    list.push_back(std::move(entry));
  }
  return {{"channels", channels}, {"notifications", list}};
}

// The name stands alone, without a family prefix such as `mission.`.
constexpr Request kRequests[] = {{"notifications", ListNotifications}};

}  // namespace

std::span<const Request> NotificationRequests() { return kRequests; }
