#include "mission/LevelIntro.h"

#include "engine/core/Camera.h"
#include "frontend/Show.h"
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
  if (ObjectiveHandler::instance) ObjectiveHandler::instance->InitObjeiveMech();
  Object::Destroy(this);
}
