#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class FieldTable;

// The level-selection panel: one list of level buttons per mode, opened as far as the mode's
// stored count allows, with the newest open level pulsing. Choosing a level records it and
// moves on to the shop.
class MissionOneSelection : public Component {
 public:
  // What tools read by name, "MissionOneSelection.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  MissionOneSelection();
  ~MissionOneSelection() override;

  GameObject* loading = nullptr;
  std::shared_ptr<AudioClip> buttonSound;
  int levelOpenMode1 = 0, levelOpenMode2 = 0, levelOpenMode3 = 0, levelOpenMode4 = 0;
  int open1 = 0, open2 = 0, open3 = 0, open4 = 0;  // newest open level: count - 1
  std::vector<GameObject*> levelSelections;        // the per-mode lists, modes 1 to 4
  // Button i opens level i; each is placed locked, carries its lock icon as child 1 and a
  // switched-off pulse.
  std::vector<GameObject*> levelsContent1, levelsContent2, levelsContent3, levelsContent4;
  GameObject* modePanel = nullptr;
  GameObject* modes = nullptr;
  GameObject* Levels = nullptr;

  // Set when the controller is made, not when its panel first opens: the menu switches the
  // lists before level selection has ever been shown.
  static inline MissionOneSelection* instance = nullptr;

  void Start() override;
  void Update() override;

  void SelectLevel(int index);
  void SelectLevelAnalytics(int index);
  void OnLoading();
  void OnBtnBack();
  void modeBack();

 private:
  void Click();
};
