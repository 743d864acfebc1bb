/*
 * Joins the store to the desktop: the store picks and claims each due entry, then calls back here
 * to show it. The text returned is what the store records as the way of delivery.
 */
#include "sdk/notifications/DueReminders.h"

#include <string>

#include "engine/log/Logging.h"
#include "sdk/notifications/DesktopNotifier.h"

namespace notifications {

std::vector<NotificationStore::Entry> DeliverDueReminders(NotificationStore& store,
                                                          std::chrono::system_clock::time_point now,
                                                          std::string_view by) {
  return store.DeliverDue(now, by, [](const NotificationStore::Entry& e) {
    const std::string why = DesktopNotifier::Show(e.notification);
    // A refusal still counts as delivered, for example as "recorded (no desktop notification
    // service)".
    const std::string how = why.empty() ? "desktop" : "recorded (" + why + ")";
    Logging::Log("notifications: delivered #" + std::to_string(e.id) + " \"" + e.notification.title + "\": " +
                 e.notification.text + " [" + how + "]");
    return how;
  });
}

}  // namespace notifications
