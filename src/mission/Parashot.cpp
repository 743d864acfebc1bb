/*
 * Turns the helicopter ride into the glide, swapping the player for the falling one through the
 * objects that Parachuteclose holds.
 */
#include "mission/Parashot.h"

#include "engine/core/FieldTable.h"
#include "engine/log/Logging.h"
#include "engine/physics/Collider.h"
#include "game/Show.h"
#include "mission/Parachuteclose.h"

void Parashot::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Detuction")) return;
  Parachuteclose* drop = Parachuteclose::instance;
  // The instance is set in Parachuteclose::Start; before that, a touch changes nothing, the canopy
  // included.
  if (!drop) return;
  Show(drop->playerFall, true);
  Show(drop->Message, false);
  Show(parashoot, true);
  Show(drop->player, false);
  Logging::Log("Parachute Opens");
}

const FieldTable& Parashot::Fields() {
  using C = Parashot;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("parashoot", &C::parashoot)
      .Field("homove", &C::homove);
  return table;
}
