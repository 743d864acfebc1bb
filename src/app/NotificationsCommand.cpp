/*
 * Opens the reminder store in the chosen data folder, delivers what is due if asked, then lists
 * the stored reminders if asked. With both flags the listing comes second, so it reads the store
 * after the delivery.
 */
#include "app/NotificationsCommand.h"

#include <chrono>
#include <string>

#include "app/DataFolder.h"
#include "app/Options.h"
#include "engine/core/IsoTime.h"
#include "engine/log/Logging.h"
#include "sdk/Device.h"
#include "sdk/notifications/DueReminders.h"
#include "sdk/notifications/NotificationStore.h"

namespace {

// Both times are written in the reminder's own UTC offset, whatever zone the machine is in.
void Print(std::ostream& out, const notifications::NotificationStore::Entry& e) {
  const notifications::Notification& n = e.notification;
  out << '#' << e.id << ' ' << (e.deliveredAt ? "delivered" : "pending  ") << ' '
      << IsoTime::FormatInZone(n.fireTime, n.utcOffsetMinutes) << " [" << e.channel << "] " << n.title << ": " << n.text;
  // A pending entry has no delivery time to dereference, so its line ends after the text.
  if (e.deliveredAt)
    out << " (at " << IsoTime::FormatInZone(*e.deliveredAt, n.utcOffsetMinutes) << " by the " << e.deliveredBy << ", "
        << e.deliveredHow << ')';
  out << '\n';
}

}  // namespace

int NotificationsCommand(const Options& options, std::ostream& out, std::ostream& err) {
  const auto folder = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
  std::unique_ptr<notifications::NotificationStore> store;
  // A StoreError ends the command with status 1 before anything is written to `out`.
  try {
    store = notifications::NotificationStore::Open(folder);
  } catch (const notifications::StoreError& e) {
    err << "redmarch: " << e.what() << '\n';
    return 1;
  }
  if (options.deliverDueReminders) {
    Device::ReadFromSystem();
    const auto delivered = notifications::DeliverDueReminders(*store, Device::utcNow(), "timer");
    // None due prints "delivered 0 reminders", and the status is still 0.
    out << "delivered " << delivered.size() << (delivered.size() == 1 ? " reminder\n" : " reminders\n");
    for (const auto& e : delivered) Print(out, e);
  }
  if (options.listNotifications) {
    const auto all = store->List();
    if (all.empty()) out << "no reminders scheduled\n";
    for (const auto& e : all) Print(out, e);
  }
  return 0;
}
