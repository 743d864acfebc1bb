/*
 * Hands one notification to libnotify and reports the outcome as text, empty for success. The
 * session bus is checked first, so libnotify is not touched without one.
 */
#include "sdk/notifications/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>

namespace DesktopNotifier {

bool Available() {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return bus && *bus;
}

std::string Show(const notifications::Notification& n) {
  if (!Available()) return "no desktop notification service";
  // Initialization happens on the first show; later calls find it done and skip it.
  if (!notify_is_initted() && !notify_init("Redmarch")) return "the desktop notification service cannot be reached";
  const char* icon = n.smallIcon.empty() ? nullptr : n.smallIcon.c_str();
  NotifyNotification* shown = notify_notification_new(n.title.c_str(), n.text.c_str(), icon);
  GError* error = nullptr;
  const bool ok = notify_notification_show(shown, &error);
  std::string why;
  if (!ok) why = error && error->message ? error->message : "the desktop notification service refused it";
  // The message was copied into `why` above, so the error can go.
  if (error) g_error_free(error);
  g_object_unref(G_OBJECT(shown));
  return why;
}

}  // namespace DesktopNotifier
