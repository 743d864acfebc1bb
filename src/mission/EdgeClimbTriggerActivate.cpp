/*
 * Enables the linked collider without checking what entered, and never disables it.
 */
#include "mission/EdgeClimbTriggerActivate.h"

#include "engine/physics/Collider.h"

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider& /*other*/) {
  if (triggerToActivate) triggerToActivate->SetEnabled(true);
}
