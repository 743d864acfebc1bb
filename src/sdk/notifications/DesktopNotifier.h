#pragma once

#include <string>

#include "sdk/notifications/LocalNotifications.h"

// Puts a due notification on the desktop through its notification service (the freedesktop one,
// by libnotify), as the phone's shade would show it.
namespace DesktopNotifier {

// Whether this session has a bus to such a service at all. Headless machines and CI have none;
// asking libnotify there would only fail, or start a bus of its own.
bool Available();

// Shows it; empty when the service took it, else why not.
std::string Show(const notifications::Notification& notification);

}  // namespace DesktopNotifier
