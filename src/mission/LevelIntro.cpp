#include "mission/LevelIntro.h"

#include "engine/core/Camera.h"
#include "engine/core/FieldTable.h"
#include "game/Show.h"
#include "mission/ObjectiveHandler.h"

LevelIntro::LevelIntro() { Expose("EndIt", &LevelIntro::EndIt); }

void LevelIntro::OnEnable() {
  if (CamDummie && DontRotate && Cam) Cam->transform().SetRotation(CamDummie->transform().rotation());
  for (GameObject* g : ToEnable) Show(g, true);
  Invoke("EndIt", delay);
}

void LevelIntro::Start() {
  if (ObjectiveHandler::instance) ObjectiveHandler::instance->InitObjeiveMech();
}

void LevelIntro::EndIt() {
  for (GameObject* g : ToEnable) Show(g, false);
  // The briefing freezes the game, so the intro ends `delay` seconds into play. Kills the player
  // made by then must stand: starting the objectives over would ask for enemies already dead.
  ObjectiveHandler* objectives = ObjectiveHandler::instance;
  if (objectives && !objectives->HasProgressed()) objectives->InitObjeiveMech();
  Object::Destroy(this);
}

const FieldTable& LevelIntro::Fields() {
  using C = LevelIntro;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("Cam", &C::Cam)
      .Field("ToEnable", &C::ToEnable)
      .Field("CamDummie", &C::CamDummie)
      .Field("DontRotate", &C::DontRotate)
      .Field("delay", &C::delay);
  return table;
}
