#include "mission/ObjectiveZone.h"

#include "engine/physics/Collider.h"
#include "mission/ObjectiveHandler.h"

void ObjectiveZone::OnTriggerEnter(Collider& other) {
  if (reached || !other.gameObject().CompareTag("Player")) return;
  // The objectives run only after the play button; a touch before that would be lost.
  ObjectiveHandler* objectives = ObjectiveHandler::instance;
  if (!objectives || !objectives->Started) return;
  reached = true;
  objectives->Progressed();
}
