#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "mission/ObjectiveTypes.h"

class Image;
class Text;

class FieldTable;

// Walks a level's objectives: counts the kills the current one still needs, swaps one
// objective's objects for the next behind a full-screen fade, and after the last one shows the
// success statement that leads into the success dialog. Also shows short checkpoint messages.
//
// Progress stays between 0 and the number of objectives of the current level; equal to it, the
// mission's objectives are complete and kills count against nothing.
class ObjectiveHandler : public Component {
 public:
  // What tools read by name, "ObjectiveHandler.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  ObjectiveHandler();
  ~ObjectiveHandler() override;

  static inline ObjectiveHandler* instance = nullptr;

  std::vector<Level> AllObjectives;  // by level index
  Image* toFade = nullptr;           // full-screen overlay; only its alpha changes
  int currentLevel = 0;
  bool Started = false;
  int Progress = 0;
  int Enemies = 0;                   // kills the current objective still needs
  Text* lastcheckpointtext = nullptr;  // its parent is the message box
  std::vector<int> Counter;   // enemy totals by level index, mode 4
  std::vector<int> Counter1;  // mode 1
  std::vector<int> Counter2;  // mode 2
  std::vector<int> Counter3;  // mode 3
  bool fading = false, fadeIn = false, fadeOut = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void InitObjeiveMech();
  // A kill nobody is named for (a scene event): it counts against the current Kill objective.
  void EnemyKilled();
  // A kill of `enemy`, as the enemy-death hooks report it. An enemy named in one of the level's
  // objectives counts only against that objective while it is the current one. An enemy named in
  // none counts when a spawner released it (the first objective's total includes the spawners'
  // enemies), and not at all when it was placed in the level: such a guard stands outside the
  // objectives.
  void EnemyKilled(const GameObject& enemy, bool spawned);
  void Progressed();
  void SuccessStatementOn();
  void Checklastobjective(const std::string& text);
  void settextontext(const std::string& text);
  void On_highlightedtext();
  void Off_highlightedtext();

  // The objective being worked on, or none once all are done (or the level has none).
  const Objective* Current() const;
  // Objective `Progress` has been reached but its objects wait for the fade to cover the screen:
  // its count is not loaded yet, so no kill may count against it.
  bool SwapPending() const { return fading && fadeIn; }
  // A kill was counted or an objective completed since the objectives were last started.
  bool HasProgressed() const { return progressed_; }

 private:
  const Level* CurrentLevel() const;
  // The index of the objective that names `enemy`, or -1 when none of the level's does.
  int ObjectiveNaming(const GameObject& enemy) const;
  void Fade();
  void NextList();
  void ShowMessageBox(bool visible);
  bool progressed_ = false;
};
