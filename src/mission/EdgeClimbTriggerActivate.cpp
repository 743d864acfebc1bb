/*
 * Enables another collider on touch; nothing here disables it again, so further touches repeat the
 * same call.
 */
#include "mission/EdgeClimbTriggerActivate.h"

#include "engine/core/FieldTable.h"
#include "engine/physics/Collider.h"

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider& /*other*/) {
  // An unset reference is skipped.
  if (triggerToActivate) triggerToActivate->SetEnabled(true);
}

const FieldTable& EdgeClimbTriggerActivate::Fields() {
  using C = EdgeClimbTriggerActivate;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("triggerToActivate", &C::triggerToActivate);
  return table;
}
