/*
 * Hands its text to the ObjectiveHandler on the player's first entry; while there is no handler
 * the zone stays unspent and can still fire later.
 */
#include "mission/CheckpointTrigger.h"

#include "engine/physics/Collider.h"
#include "mission/ObjectiveHandler.h"

void CheckpointTrigger::OnTriggerEnter(Collider& other) {
  if (shown || !other.gameObject().CompareTag("Player")) return;
  ObjectiveHandler* objectives = ObjectiveHandler::instance;
  if (!objectives) return;
  shown = true;
  if (lastObjective)
    objectives->Checklastobjective(text);
  else
    objectives->settextontext(text);
}
