/*
 * Expands the header's field list twice: once to restore start values, once to register each
 * field's address.
 */
#include "game/Constantss.h"

void Constantss::ResetForProcessStart() { REDMARCH_CONSTANTSS(REDMARCH_RESET_STATIC_FIELD) }

void Constantss::RegisterState() {
#define REDMARCH_REGISTER_FIELD(type, name, start) \
  StateRegistry::RegisterField("Constantss." #name, &name);
  REDMARCH_CONSTANTSS(REDMARCH_REGISTER_FIELD)
#undef REDMARCH_REGISTER_FIELD
}
