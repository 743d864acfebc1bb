#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class Text;
class Slider;
class TouchLookPad;

class FieldTable;

// The mission's panels and its result: the briefing panel at start, pause, the success and
// failure dialogs, the head-shot flash and the recurring "go" voice. A success pays the kills
// into the player's cash and opens the next level; a failure is counted.
class GameDialogs : public Component {
 public:
  // What tools read by name, "GameDialogs.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  GameDialogs();
  ~GameDialogs() override;

  static inline GameDialogs* instance = nullptr;

  GameObject* missionPanel = nullptr;
  GameObject* successPanel = nullptr;
  GameObject* successStatement = nullptr;  // carries AutoType
  GameObject* touchControls = nullptr;     // root of the on-screen controls
  GameObject* failedPanel = nullptr;
  GameObject* pausedPanel = nullptr;
  GameObject* loading = nullptr;           // the next-level bar
  GameObject* HeaderThingsCanvas = nullptr;
  GameObject* Sensitivity = nullptr;       // carries the touch look pad
  GameObject* PauseBtn = nullptr;
  GameObject* PlayBtn = nullptr;
  std::shared_ptr<AudioClip> lvlComplete, lvlFail, buttonSound, GoSound, headShotSound;
  GameObject* gamePlaysound = nullptr;
  Text* LevelScore = nullptr;
  Text* TotalScore = nullptr;
  Text* headShots = nullptr;
  Text* enemyKills = nullptr;
  GameObject* headShotAnim = nullptr;
  Text* headShotsf = nullptr;
  Text* enemyKillsf = nullptr;
  bool diaCalled = false;
  int score = 0;
  int random = 0;
  // Cash picked up during this mission; the payout adds it to the kills' cash, so a pickup is
  // not lost when the score is worked out again at the end.
  int pickedUpCash = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartGame();
  void OnTapPause();
  void OnTapResume();
  void OnTapRestart();
  void OnTapNext();
  void OnTapMain();
  void Weapons();
  void Spinner();
  void Sound(bool on);
  void OnSensitivityValueChange(float value);

  void GameComplete(float delay);
  void GameFail(float delay);
  void Dia_Success();
  void Dia_Failed();
  void goSound();
  void close();

  // A cash pickup collected: its value joins the running score and the payout.
  void AddPickedUpCash(int value);

 private:
  void Play(const std::shared_ptr<AudioClip>& clip);
  TouchLookPad* LookPad() const;
  void ShowResultCounters(Text* headShotsText, Text* killsText);
  void OpenNextLevel();
};
