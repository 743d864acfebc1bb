/*
 * Keeps the run's notification service as a plain pointer, without owning it.
 */
#include "sdk/notifications/LocalNotifications.h"

namespace notifications {

namespace {
Service* current = nullptr;
}  // namespace

Service* Current() { return current; }
void Use(Service* service) { current = service; }

}  // namespace notifications
