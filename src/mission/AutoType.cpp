/*
 * Enabling it starts two waits in a row: one second here, then the second GameComplete is given.
 */
#include "mission/AutoType.h"

#include "mission/GameDialogs.h"

AutoType::AutoType() { Expose("compGame", &AutoType::compGame); }

void AutoType::OnEnable() { Invoke("compGame", 1); }

void AutoType::compGame() {
  if (GameDialogs::instance) GameDialogs::instance->GameComplete(1);
}
