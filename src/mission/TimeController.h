#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessStart.h"

class Text;

class FieldTable;

// The mission's countdown, in scaled game time: it stands still behind the panels that freeze
// the game and runs slower in slow motion. When it runs out it shows the time-up banner and
// asks for the failure dialog, once per time-out.
class TimeController : public Component {
 public:
  // What tools read by name, "TimeController.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  TimeController();
  ~TimeController() override;

  static inline TimeController* instance = nullptr;
  static inline bool isTimeOver = false;

  Text* timecounterText = nullptr;
  Text* TimeUptext = nullptr;             // its parent is the banner
  std::vector<int> timeToCompleteLevels;  // whole seconds, by level index
  float timeToCompleteLevel = 0;
  int remainder = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Ten more seconds, and the time-up handling armed again.
  void starton_failtime();

  // The display for `secondsLeft`: always a leading "0", so 600 s reads "010:00".
  static std::string Display(float secondsLeft);

  static void ResetForProcessStart() { isTimeOver = false; }

 private:
  void TimeUp();
};

inline const ProcessStart::Registrar kTimeControllerStart{
    ProcessStart::Ring::Game, "TimeController", &TimeController::ResetForProcessStart};
