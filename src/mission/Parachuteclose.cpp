/*
 * Opens the parachute drop in the levels that have one and ends it on the ground. Start brings up
 * the helicopter and the message, Parashot makes the jump using the objects held here, and the
 * trigger then hides the drop and brings the player back.
 */
#include "mission/Parachuteclose.h"

#include "engine/core/FieldTable.h"
#include "engine/log/Logging.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GlobalScripts.h"
#include "game/Show.h"
#include "game/StoredKeys.h"

Parachuteclose::~Parachuteclose() {
  if (instance == this) instance = nullptr;
}

void Parachuteclose::Start() {
  // Set before the level test, so Parashot finds it in every level that has this component.
  instance = this;
  if (!DropOpens(PlayerPrefs::GetInt(StoredKeys::Mode), GlobalScripts::CurrLevelIndex)) return;
  Show(Helicopter, true);
  Show(Message, true);
}

void Parachuteclose::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("close")) return;
  Show(Helicopter, false);
  Show(Message, false);
  Show(player, true);
  Show(playerFall, false);
  // Without a landing point the player reappears where it was left.
  if (player && playerPos) {
    player->transform().SetPosition(playerPos->transform().position());
    player->transform().SetRotation(playerPos->transform().rotation());
  }
  Logging::Log("Helicopter and Parachute closed");
}

const FieldTable& Parachuteclose::Fields() {
  using C = Parachuteclose;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("Helicopter", &C::Helicopter)
      .Field("player", &C::player)
      .Field("playerFall", &C::playerFall)
      .Field("playerPos", &C::playerPos)
      .Field("Message", &C::Message)
      .Static("instance", &C::instance);
  return table;
}
