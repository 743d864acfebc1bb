#pragma once

#include <array>

#include "engine/core/Component.h"

class FieldTable;

// The step-by-step tutorial of the first seven levels: until the player has been through it once,
// each of levels 0 to 6 shows the control buttons learnt so far and the help pages of its step;
// starting level 6 completes it, and from then on every mission shows all the buttons and no
// page. Acts once, on the scene's first frame.
class TutorialController : public Component {
 public:
  // What tools read by name, "TutorialController.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  static constexpr int kPages = 8;
  static constexpr int kButtons = 7;

  std::array<GameObject*, kPages> TutorialControl{};   // help pages
  std::array<GameObject*, kButtons> ControlsButtons{};  // on-screen control buttons

  void Start() override;

 private:
  void ApplyStep(int levelIndex);
  void ShowAll(int buttonsOn, int firstPage, int pageCount);
};
