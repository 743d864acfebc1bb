#pragma once

#include <chrono>
#include <string_view>
#include <vector>

#include "sdk/notifications/NotificationStore.h"

namespace notifications {

// Delivers what has fallen due at `now`, each once: on the desktop's notification service when
// there is one, else only logged and recorded. `by` says who delivered ("game", "timer").
std::vector<NotificationStore::Entry> DeliverDueReminders(NotificationStore& store,
                                                          std::chrono::system_clock::time_point now,
                                                          std::string_view by);

}  // namespace notifications
