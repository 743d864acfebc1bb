#pragma once

#include <vector>

#include "engine/core/Component.h"

class Camera;

class FieldTable;

// A level's opening look: shows a few objects (markers over the targets) for a while, then hides
// them and starts the objectives afresh. Its first frame already starts them once, which is what
// gives the enemy counter its total behind the briefing.
class LevelIntro : public Component {
 public:
  // What tools read by name, "LevelIntro.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  LevelIntro();

  Camera* Cam = nullptr;
  std::vector<GameObject*> ToEnable;
  GameObject* CamDummie = nullptr;
  bool DontRotate = false;
  float delay = 3;

  void OnEnable() override;
  void Start() override;
  void EndIt();
};
