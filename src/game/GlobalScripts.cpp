/*
 * Registers each row of the header's list by address, so new rows need no edit here.
 */
#include "game/GlobalScripts.h"

void GlobalScripts::RegisterState() {
#define REDMARCH_REGISTER_FIELD(type, name, start) \
  StateRegistry::RegisterField("GlobalScripts." #name, &name);
  REDMARCH_GLOBAL_SCRIPTS(REDMARCH_REGISTER_FIELD)
#undef REDMARCH_REGISTER_FIELD
}
