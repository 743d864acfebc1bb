/*
 * Takes a mission from briefing to result through panels, the global time scale and stored
 * preferences. Start freezes the game behind the briefing, StartGame releases it and begins the
 * recurring voice, and GameComplete or GameFail schedules the dialog that freezes it again. Both
 * dialogs share diaCalled: whichever runs first settles the result, and a later one only refreshes
 * numbers. Kill and head-shot counts live in GlobalScripts, so Start has to zero them before play.
 */
#include "mission/GameDialogs.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/ClickSound.h"
#include "game/GlobalScripts.h"
#include "game/Progress.h"
#include "game/Show.h"
#include "game/StoredKeys.h"
#include "kit/TouchLookPad.h"
#include "mission/LevelManger.h"
#include "mission/MissionRandom.h"
#include "mission/ObjectiveHandler.h"
#include "mission/TimeController.h"

namespace {

constexpr int kCashPerKill = 100;
constexpr float kFirstGoVoice = 2;
// The upper bound is left out of the draw, so the waits between voices run from 10 to 19 seconds.
constexpr int kGoVoiceMin = 10, kGoVoiceMaxExclusive = 20;
constexpr float kHeadShotFlashSeconds = 0.5f;
// The failure counter runs 1, 2, 3, 4, 0, 1, ...
constexpr int kFailCounterTop = 4;

void SetText(Text* t, int value) {
  if (t) t->text = std::to_string(value);
}

// The audio source of the scene object named "Sound", the mission's ambience.
AudioSource* SceneSound() {
  GameObject* g = Engine::Current().Find("Sound");
  return g ? g->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

// goSound, close, Dia_Success and Dia_Failed are also the strings handed to Invoke below, so
// renaming an entry here means changing it there too.
GameDialogs::GameDialogs() {
  Expose("StartGame", &GameDialogs::StartGame);
  Expose("OnTapPause", &GameDialogs::OnTapPause);
  Expose("OnTapResume", &GameDialogs::OnTapResume);
  Expose("OnTapRestart", &GameDialogs::OnTapRestart);
  Expose("OnTapNext", &GameDialogs::OnTapNext);
  Expose("OnTapMain", &GameDialogs::OnTapMain);
  Expose("Weapons", &GameDialogs::Weapons);
  Expose("Spinner", &GameDialogs::Spinner);
  Expose("Sound", &GameDialogs::Sound);
  Expose("OnSensitivityValueChange", &GameDialogs::OnSensitivityValueChange);
  Expose("GameComplete", &GameDialogs::GameComplete);
  Expose("GameFail", &GameDialogs::GameFail);
  Expose("Dia_Success", &GameDialogs::Dia_Success);
  Expose("Dia_Failed", &GameDialogs::Dia_Failed);
  Expose("goSound", &GameDialogs::goSound);
  Expose("close", &GameDialogs::close);
}

GameDialogs::~GameDialogs() {
  // A successor that has already taken the pointer in its Awake keeps it.
  if (instance == this) instance = nullptr;
}

void GameDialogs::Awake() { instance = this; }

void GameDialogs::Play(const std::shared_ptr<AudioClip>& clip) { PlayClick(*this, clip); }

// Looked up afresh on each call; null when Sensitivity is unset or carries no pad, so callers test
// the result.
TouchLookPad* GameDialogs::LookPad() const {
  return Sensitivity ? Sensitivity->GetComponent<TouchLookPad>() : nullptr;
}

void GameDialogs::Start() {
  AudioListener::volume = PlayerPrefs::GetInt(StoredKeys::Volume) == 1 ? 1.f : 0.f;
  diaCalled = false;
  // The stored sensitivity goes into the pad's smoothing; kSensitivityUnset is passed as the value
  // to use when none is stored.
  if (TouchLookPad* pad = LookPad()) pad->smoothing = PlayerPrefs::GetFloat(StoredKeys::Sensitivity, StoredKeys::kSensitivityUnset);
  Show(HeaderThingsCanvas, false);
  Show(PauseBtn, false);
  Show(missionPanel, true);
  // Game time stands still until StartGame sets the scale back to 1.
  Time::timeScale = 0;
  // These counters are not tied to this object and outlive the scene, so without the reset a
  // restarted mission would pay for the previous attempt's kills as well.
  GlobalScripts::headShotcounter = 0;
  GlobalScripts::enemyKillcounter = 0;
  pickedUpCash = 0;
}

void GameDialogs::StartGame() {
  Play(buttonSound);
  Time::timeScale = 1;
  // LevelIntro makes the same call from its Start, and again from EndIt if nothing has progressed,
  // so the objectives must bear being set up more than once.
  if (ObjectiveHandler::instance) ObjectiveHandler::instance->InitObjeiveMech();
  Show(HeaderThingsCanvas, true);
  Show(PauseBtn, true);
  Show(missionPanel, false);
  Show(loading, false);
  // Ends the briefing: LevelManger::TypeIn sees the flag and skips the letters still to come.
  if (LevelManger::Inatance) LevelManger::Inatance->stoptext = true;
  Invoke("goSound", kFirstGoVoice);
}

// Reschedules itself after playing, so the one Invoke in StartGame keeps the voice coming: first
// after 2 seconds, then after a newly drawn wait each time.
void GameDialogs::goSound() {
  Play(GoSound);
  random = MissionRandom().Range(kGoVoiceMin, kGoVoiceMaxExclusive);
  Invoke("goSound", static_cast<float>(random));
}

// Consumes the headShot flag: lowering it here makes one raise give one flash, and several head
// shots before the same Update share it. The close scheduled below hides the flash after half a
// second.
void GameDialogs::Update() {
  if (!GlobalScripts::headShot) return;
  Show(headShotAnim, true);
  Play(headShotSound);
  GlobalScripts::headShot = false;
  Invoke("close", kHeadShotFlashSeconds);
}

void GameDialogs::close() { Show(headShotAnim, false); }

void GameDialogs::AddPickedUpCash(int value) {
  score += value;
  pickedUpCash += value;
}

// Only schedules; nothing is frozen or paid until the dialog runs. A success and a failure can
// both be pending, and diaCalled then gives the result to the one that fires first.
void GameDialogs::GameComplete(float delay) { Invoke("Dia_Success", delay); }

void GameDialogs::GameFail(float delay) { Invoke("Dia_Failed", delay); }

// Each dialog passes its own pair of texts: headShots and enemyKills on success, the pair ending
// in f on failure.
void GameDialogs::ShowResultCounters(Text* headShotsText, Text* killsText) {
  SetText(headShotsText, GlobalScripts::headShotcounter);
  SetText(killsText, GlobalScripts::enemyKillcounter);
}

void GameDialogs::Dia_Success() {
  Time::timeScale = 0;
  Show(successStatement, false);
  Show(gamePlaysound, false);
  // Replaces the running score instead of adding to it: 7 kills with 150 picked up give 7 * 100 +
  // 150 = 850.
  score = GlobalScripts::enemyKillcounter * kCashPerKill + pickedUpCash;
  const Text* clock = TimeController::instance ? TimeController::instance->timecounterText : nullptr;
  Logging::Log("remaing time " + (clock ? clock->text : std::string()));
  SetText(LevelScore, score);
  // One payment per mission: a repeated success request (or one that fires after the failure
  // dialog) refreshes the panel but must not pay the same kills again.
  if (!diaCalled)
    PlayerPrefs::SetInt(StoredKeys::LevelScore, PlayerPrefs::GetInt(StoredKeys::LevelScore) + score);
  // Read back after the payment, so the total includes it: 2000 stored before and a score of 850
  // show 2850. On a repeated call it shows the stored total unchanged.
  SetText(TotalScore, PlayerPrefs::GetInt(StoredKeys::LevelScore));
  ShowResultCounters(headShots, enemyKills);
  Logging::Log("misionsucess and CurrLevelIndex " + std::to_string(GlobalScripts::CurrLevelIndex));
  if (diaCalled) return;
  // Must stay below the payment, which tests this flag; raised any earlier, it would cancel the
  // mission's own payout.
  diaCalled = true;
  // What the mission earned, for the success panel's reward placements, which read it as they
  // open: the double-cash panel shows it and triples it for a video.
  PlayerPrefs::SetInt(StoredKeys::Cash, score);
  Show(PauseBtn, false);
  Play(lvlComplete);
  Show(successPanel, true);
  OpenNextLevel();
}

// Raises the level count stored for the mode being played, with CountAfterWin working out the new
// value from the level index and the old count. A stored mode outside 1 to 4 matches no pass and
// changes nothing.
void GameDialogs::OpenNextLevel() {
  const int index = GlobalScripts::CurrLevelIndex;
  for (int mode = 1; mode <= 4; ++mode) {
    // Logged on the last pass whatever the mode, so after a win in modes 1 to 3 it comes after
    // their own count has been written.
    if (mode == 4) Logging::Log("levelopen " + std::to_string(PlayerPrefs::GetInt(StoredKeys::LevelOpen)));
    if (PlayerPrefs::GetInt(StoredKeys::Mode) != mode) continue;
    const std::string_view key = Progress::LevelCountKey(mode);
    const int stored = PlayerPrefs::GetInt(key);
    const int after = Progress::CountAfterWin(mode, index, stored);
    // A win that leaves the count as it was does not touch the preference.
    if (after != stored) PlayerPrefs::SetInt(key, after);
  }
}

// Coming after a success, this only freezes time, hides the gameplay sound and fills in the
// failure texts; the stored cash, the failure counter and the panels stay as the success left
// them.
void GameDialogs::Dia_Failed() {
  Time::timeScale = 0;
  Show(gamePlaysound, false);
  ShowResultCounters(headShotsf, enemyKillsf);
  if (diaCalled) return;
  diaCalled = true;
  // For the failure dialog's double-cash panel, which reads it as it opens: what the mission had
  // earned when it failed. Nothing of it is paid; a video triples it into the running total.
  PlayerPrefs::SetInt(StoredKeys::Cash, GlobalScripts::enemyKillcounter * kCashPerKill + pickedUpCash);
  Play(lvlFail);
  Show(PauseBtn, false);
  Show(failedPanel, true);
  const int failures = PlayerPrefs::GetInt(StoredKeys::onfail, 0);
  // 3 becomes 4 and 4 becomes 0; a stored value above the top also goes back to 0.
  PlayerPrefs::SetInt(StoredKeys::onfail, failures < kFailCounterTop ? failures + 1 : 0);
}

void GameDialogs::OnTapPause() {
  Play(buttonSound);
  Show(PauseBtn, false);
  Time::timeScale = 0;
  Show(pausedPanel, true);
  if (AudioSource* s = SceneSound()) s->Stop();
}

// Undoes OnTapPause step by step. The ambience source is looked up again instead of being
// remembered, so a scene without one simply skips that step.
void GameDialogs::OnTapResume() {
  Play(buttonSound);
  Time::timeScale = 1;
  Show(PauseBtn, true);
  Show(pausedPanel, false);
  if (AudioSource* s = SceneSound()) s->Play();
}

void GameDialogs::OnTapRestart() {
  Play(buttonSound);
  // The time scale is global, not part of the scene, and the panels this can be tapped from leave
  // it at 0.
  Time::timeScale = 1;
  Show(gamePlaysound, true);
  SceneManager::LoadSceneAsync(SceneManager::GetActiveScene().name);
}

void GameDialogs::OnTapNext() {
  Time::timeScale = 1;
  Play(buttonSound);
  Show(gamePlaysound, true);
  Logging::Log("Next Press");
  // The last step here is showing the loading object; this handler requests no scene itself.
  Show(loading, true);
}

void GameDialogs::OnTapMain() {
  Play(buttonSound);
  SceneManager::LoadScene("MainMenu");
}

void GameDialogs::Weapons() { SceneManager::LoadScene("WeaponSlection"); }

void GameDialogs::Spinner() { SceneManager::LoadScene(1); }

void GameDialogs::Sound(bool on) {
  AudioListener::volume = on ? 1.f : 0.f;
  // Saved as 1 or 0 because Start and GameController::Awake turn the sound on only for exactly 1.
  PlayerPrefs::SetInt(StoredKeys::Volume, on ? 1 : 0);
}

void GameDialogs::OnSensitivityValueChange(float value) {
  if (TouchLookPad* pad = LookPad()) pad->smoothing = value;
}

const FieldTable& GameDialogs::Fields() {
  using C = GameDialogs;
  // Built once on the first call, so the returned reference stays valid for the rest of the run.
  static const FieldsOf<C> table = FieldsOf<C>()
      .Static("instance", &C::instance)
      .Field("missionPanel", &C::missionPanel)
      .Field("successPanel", &C::successPanel)
      .Field("successStatement", &C::successStatement)
      .Field("touchControls", &C::touchControls)
      .Field("failedPanel", &C::failedPanel)
      .Field("pausedPanel", &C::pausedPanel)
      .Field("loading", &C::loading)
      .Field("HeaderThingsCanvas", &C::HeaderThingsCanvas)
      .Field("Sensitivity", &C::Sensitivity)
      .Field("PauseBtn", &C::PauseBtn)
      .Field("PlayBtn", &C::PlayBtn)
      .Field("lvlComplete", &C::lvlComplete)
      .Field("lvlFail", &C::lvlFail)
      .Field("buttonSound", &C::buttonSound)
      .Field("GoSound", &C::GoSound)
      .Field("headShotSound", &C::headShotSound)
      .Field("gamePlaysound", &C::gamePlaysound)
      .Field("LevelScore", &C::LevelScore)
      .Field("TotalScore", &C::TotalScore)
      .Field("headShots", &C::headShots)
      .Field("enemyKills", &C::enemyKills)
      .Field("headShotAnim", &C::headShotAnim)
      .Field("headShotsf", &C::headShotsf)
      .Field("enemyKillsf", &C::enemyKillsf)
      .Field("diaCalled", &C::diaCalled)
      .Field("score", &C::score)
      .NullWhenNone()
      .Field("random", &C::random)
      .Field("pickedUpCash", &C::pickedUpCash)
      .NullWhenNone();
  return table;
}
