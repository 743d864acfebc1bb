/*
 * Prepares the level in Awake, types the briefing from Start and refreshes the enemy counter in
 * Update. Awake matches the stored mode and SetUpMode picks that mode's level roots and start
 * markers, while a LevelSetup row decides scenery, sky and fog. The level index in remainder
 * selects from all those lists, so they must share one order. Typing waits in real time because
 * GameDialogs holds game time at 0 during the briefing, and its StartGame raises stoptext to end
 * it.
 */
#include "mission/LevelManger.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/log/Logging.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/GlobalScripts.h"
#include "game/Show.h"
#include "game/StoredKeys.h"
#include "mission/LevelSetup.h"
#include "mission/ObjectiveHandler.h"

namespace {

constexpr float kReopenLevelAfter = 10;
// Levels that play with one of the scene's own pieces of scenery out of the way.
constexpr int kLevelWithoutMountain = 9, kLevelWithoutContainer1 = 14, kLevelWithoutContainer2 = 19;

// A unit quaternion needs at most 40 characters here; anything longer is cut by snprintf instead
// of running past the buffer.
std::string RotationText(Quaternion q) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w);
  return buffer;
}

// An index outside the list gives null, just as an unset slot does, so callers need a single test
// for both.
template <class T>
T* At(const std::vector<T*>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index];
}

}  // namespace

LevelManger::LevelManger() { Expose("OnLevel", &LevelManger::OnLevel); }

LevelManger::~LevelManger() {
  if (Inatance == this) Inatance = nullptr;
}

// Runs the whole set-up before Start. A stored mode outside 1 to 4 matches no pass, and the scene
// stays as it was built.
void LevelManger::Awake() {
  Inatance = this;
  totalcheck = true;
  stoptext = false;
  // The set-up has always tested the stored mode in this order, reading it afresh each time.
  for (int mode : {2, 3, 1, 4})
    if (PlayerPrefs::GetInt(StoredKeys::Mode) == mode) SetUpMode(mode);
}

void LevelManger::SetUpMode(int mode) {
  // Start sets this too, but the set-up runs from Awake and needs the index earlier.
  remainder = GlobalScripts::CurrLevelIndex;
  switch (mode) {
    case 1: SetUpPlace(mode, ActiveLevels5, PlayerposMode5); return;
    case 2: SetUpPlace(mode, ActiveLevels2, PlayerposMode2); return;
    case 3: SetUpPlace(mode, ActiveLevels4, PlayerposMode4); return;
    default: break;
  }
  // Only mode 4 gets here, since Awake passes nothing but 1 to 4. A row with a sky is set up like
  // the other modes; without one, only scenery, level root and player are handled and the scene
  // keeps its own sky and fog. By the LevelSetup rules index 30 takes the first way and index 31
  // the second.
  const LevelSetup::Row row = LevelSetup::RowFor(4, remainder);
  if (row.setsSky) {
    SetUpPlace(4, activeLevel, PlayerpositionActive);
    // Mode 4 indices divisible by 3 do this: at index 12 the level root is switched on again 10
    // seconds later, in case it was hidden meanwhile.
    if (row.reopensLevel) Invoke("OnLevel", kReopenLevelAfter);
    return;
  }
  Logging::Log("else condition");
  CopyEnvironment(row.environment);
  SwitchLevelOn(activeLevel);
  PlacePlayer(PlayerpositionActive, false);
}

// Levels and markers must belong to the same mode, as both are read at remainder. The row's
// environment index picks the template and the sky together, so those two lists must also match.
void LevelManger::SetUpPlace(int mode, const std::vector<GameObject*>& levels,
                             const std::vector<GameObject*>& markers) {
  const LevelSetup::Row row = LevelSetup::RowFor(mode, remainder);
  CopyEnvironment(row.environment);
  // Checked apart from CopyEnvironment's own test, so a missing template does not cost the level
  // its sky.
  if (row.environment >= 0 && row.environment < static_cast<int>(skyBox.size()))
    RenderSettings::skybox = skyBox[row.environment];
  TryParseHtmlString(row.fogColor, RenderSettings::fogColor);
  if (row.setsFogDensity) RenderSettings::fogDensity = row.fogDensity;
  SwitchLevelOn(levels);
  PlacePlayer(markers, true);
}

void LevelManger::CopyEnvironment(int environment) {
  // A bad index or an empty template slot skips the copy only; the caller carries on with the rest
  // of the set-up.
  if (environment < 0 || environment >= static_cast<int>(Enviroments.size()) || !Enviroments[environment]) return;
  const LevelSetup::Offset at = LevelSetup::CopyPosition(environment);
  Object::Instantiate(*Enviroments[environment], {at.x, at.y, at.z}, Quaternion::identity());
}

void LevelManger::SwitchLevelOn(const std::vector<GameObject*>& levels) {
  // A missing level root is logged and not fatal: the player is still placed afterwards.
  if (GameObject* level = At(levels, remainder)) {
    level->SetActive(true);
    return;
  }
  Logging::Log("The scene holds no level " + std::to_string(remainder) + " for this mode");
}

void LevelManger::PlacePlayer(const std::vector<GameObject*>& markers, bool logRotation) {
  GameObject* marker = At(markers, remainder);
  // Without a marker the player stays where the scene put it.
  if (!marker || !fpsPlayer) return;
  fpsPlayer->transform().SetPosition(marker->transform().position());
  fpsPlayer->transform().SetRotation(marker->transform().rotation());
  // Trigger zones and shots must see the player where the level starts it, not where it was built.
  Physics::SyncTransforms();
  if (logRotation) Logging::Log(RotationText(marker->transform().rotation()));
}

// Reads mode 4's list because only that branch of SetUpMode schedules this call.
void LevelManger::OnLevel() { Show(At(activeLevel, remainder), true); }

// A negative index picks the last briefing and one past the end is held to the last. With 5
// statements, 3 gives entry 3, while -1 and 9 both give entry 4. The empty list returns first,
// which keeps size() - 1 from wrapping round.
std::string LevelManger::StatementFor(int levelIndex) const {
  if (missionStatements.empty()) return {};
  if (levelIndex < 0) levelIndex = static_cast<int>(missionStatements.size()) - 1;
  const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(levelIndex), missionStatements.size() - 1);
  return missionStatements[at];
}

void LevelManger::Start() {
  // Makes the next Update take the enemy total afresh.
  totalcheck = true;
  remainder = GlobalScripts::CurrLevelIndex;
  // These three tests go by level index alone, so they apply in every mode.
  if (remainder == kLevelWithoutMountain) Show(mountain, false);
  if (remainder == kLevelWithoutContainer1) Show(container1, false);
  if (remainder == kLevelWithoutContainer2) Show(container2, false);
  Logging::Log("Level is " + std::to_string(remainder));
  missionStatement = StatementFor(remainder);
  message = missionStatement;
  // TypeIn appends to this text, so whatever the scene had in it must go first.
  if (missionText) missionText->text.clear();
  StartCoroutine(TypeIn());
}

// Each letter costs one frame plus letterPause. With the default values, 50 letters take at least
// 0.5 + 50 * 0.2 = 10.5 seconds until the routine ends.
Routine LevelManger::TypeIn() {
  co_await WaitForSecondsRealtime{StartTime};
  for (std::size_t at = 0; at < message.size(); ++at) {
    // No wait is reached on this path, so the remaining passes run out without giving up the
    // frame.
    if (stoptext) continue;  // play was pressed: the rest is skipped, what is typed stays
    if (missionText) missionText->text += message[at];
    // Counts the letters actually typed; the position in message is kept by the loop variable.
    ++i;
    if (keyStroke)
      if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(keyStroke);
    co_await NextFrame{};
    co_await WaitForSecondsRealtime{letterPause};
  }
}

void LevelManger::Update() {
  const ObjectiveHandler* objectives = ObjectiveHandler::instance;
  const int enemies = objectives ? objectives->Enemies : 0;
  // Taken once, on the first Update after the flag is raised, so the objectives need their enemy
  // count by then. With 8 at that moment and 3 killed later, the text reads 5 / 8; with no
  // objective handler it reads 0 / 0.
  if (totalcheck) {
    totalenemies = enemies;
    totalcheck = false;
  }
  if (texttarget) texttarget->text = std::to_string(enemies) + " / " + std::to_string(totalenemies);
}

const FieldTable& LevelManger::Fields() {
  using C = LevelManger;
  // letterPause and StartTime are entered with Settable, unlike the other instance fields; keep
  // that distinction when adding entries.
  static const FieldsOf<C> table = FieldsOf<C>()
      .Static("Inatance", &C::Inatance)
      .Field("ActiveLevels2", &C::ActiveLevels2)
      .Field("ActiveLevels4", &C::ActiveLevels4)
      .Field("ActiveLevels5", &C::ActiveLevels5)
      .Field("activeLevel", &C::activeLevel)
      .Field("PlayerposMode2", &C::PlayerposMode2)
      .Field("PlayerposMode4", &C::PlayerposMode4)
      .Field("PlayerposMode5", &C::PlayerposMode5)
      .Field("PlayerpositionActive", &C::PlayerpositionActive)
      .Field("Enviroments", &C::Enviroments)
      .Field("mountain", &C::mountain)
      .Field("container1", &C::container1)
      .Field("container2", &C::container2)
      .Field("skyBox", &C::skyBox)
      .Field("fpsPlayer", &C::fpsPlayer)
      .Field("controls", &C::controls)
      .Field("textStatment", &C::textStatment)
      .Field("texttarget", &C::texttarget)
      .Field("remainder", &C::remainder)
      .Field("totalenemies", &C::totalenemies)
      .Field("totalcheck", &C::totalcheck)
      .Field("stoptext", &C::stoptext)
      .Field("i", &C::i)
      .Field("missionStatement", &C::missionStatement)
      .Settable("letterPause", &C::letterPause)
      .Settable("StartTime", &C::StartTime)
      .Field("keyStroke", &C::keyStroke)
      .Field("missionText", &C::missionText)
      .Field("message", &C::message);
  return table;
}
