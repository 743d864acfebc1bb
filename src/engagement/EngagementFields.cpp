/*
 * Registers the reminder's field table by name, building it on first use.
 */
#include "engagement/EngagementFields.h"

#include "engagement/NotificationManager.h"
#include "engine/core/FieldTable.h"

void RegisterEngagementFields() { NotificationManager::Fields().Register(); }
