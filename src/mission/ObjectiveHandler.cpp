/*
 * Runs a level's objectives as a small state machine around Progress. A counted kill lowers
 * Enemies, and at zero Progressed either starts the fade or, past the last objective, schedules
 * the success statement. Update drives the fade, and NextList swaps the scene objects and loads
 * the next kill count once the overlay is opaque. InitObjeiveMech has to run first: the fade waits
 * for Started, and the first count comes from the totals by mode, not from the objective's object
 * list.
 */
#include "mission/ObjectiveHandler.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GlobalScripts.h"
#include "game/Show.h"
#include "game/StoredKeys.h"
#include "mission/GameDialogs.h"

namespace {

// The last kill of an objective slows the game; the player body eases it back by itself.
constexpr float kLastKillSlowMotion = 0.5f;

// An index outside the list gives the fallback, so a level without a total keeps the count it had.
// With totals {4, 6}, index 1 gives 6 and index 2 the fallback.
int CounterAt(const std::vector<int>& counters, int index, int fallback) {
  if (index < 0 || index >= static_cast<int>(counters.size())) return fallback;
  return counters[index];
}

}  // namespace

ObjectiveHandler::ObjectiveHandler() {
  Expose("InitObjeiveMech", &ObjectiveHandler::InitObjeiveMech);
  // EnemyKilled is overloaded; the cast picks the form without arguments.
  Expose("EnemyKilled", static_cast<void (ObjectiveHandler::*)()>(&ObjectiveHandler::EnemyKilled));
  Expose("Progressed", &ObjectiveHandler::Progressed);
  Expose("SuccessStatementOn", &ObjectiveHandler::SuccessStatementOn);
  Expose("Checklastobjective", &ObjectiveHandler::Checklastobjective);
  Expose("settextontext", &ObjectiveHandler::settextontext);
  Expose("On_highlightedtext", &ObjectiveHandler::On_highlightedtext);
  Expose("Off_highlightedtext", &ObjectiveHandler::Off_highlightedtext);
}

ObjectiveHandler::~ObjectiveHandler() {
  // A handler that has already been replaced must not wipe its successor's pointer.
  if (instance == this) instance = nullptr;
}

void ObjectiveHandler::Awake() {
  instance = this;
  // A level intro starts the objectives on its own first frame, which may come before ours; the
  // level index is already known here, so its enemy total comes from the right level either way.
  currentLevel = GlobalScripts::CurrLevelIndex;
}

void ObjectiveHandler::Start() {
  Started = false;
  currentLevel = GlobalScripts::CurrLevelIndex;
  PlayerPrefs::SetInt(StoredKeys::guns, 0);
}

void ObjectiveHandler::InitObjeiveMech() {
  Progress = 0;
  Started = true;
  progressed_ = false;
  // Mode 4 reads the list without a number, which is why Counter stands last. A stored mode
  // outside 1 to 4 matches nothing and leaves Enemies alone.
  const std::vector<int>* byMode[] = {&Counter1, &Counter2, &Counter3, &Counter};
  for (int mode = 1; mode <= 4; ++mode)
    if (PlayerPrefs::GetInt(StoredKeys::Mode) == mode) Enemies = CounterAt(*byMode[mode - 1], currentLevel, Enemies);
}

const Level* ObjectiveHandler::CurrentLevel() const {
  // With no level, Progressed sees a count of 0 and goes straight to the success statement.
  if (currentLevel < 0 || currentLevel >= static_cast<int>(AllObjectives.size())) return nullptr;
  return &AllObjectives[currentLevel];
}

const Objective* ObjectiveHandler::Current() const {
  const Level* level = CurrentLevel();
  if (!level || Progress < 0 || Progress >= static_cast<int>(level->All.size())) return nullptr;
  return &level->All[Progress];
}

// Compares addresses, not names. An enemy listed under two objectives belongs to the earlier one.
int ObjectiveHandler::ObjectiveNaming(const GameObject& enemy) const {
  const Level* level = CurrentLevel();
  if (!level) return -1;
  for (std::size_t k = 0; k < level->All.size(); ++k)
    for (const AssociatedObject& o : level->All[k].AsociatedObjects)
      if (o.AObject == &enemy) return static_cast<int>(k);
  return -1;
}

void ObjectiveHandler::EnemyKilled(const GameObject& enemy, bool spawned) {
  const int named = ObjectiveNaming(enemy);
  // Two rules in one test. With Progress at 1, an enemy named by objective 0 or 2 is ignored,
  // while one named by none counts if a spawner released it.
  if (named >= 0 ? named != Progress : !spawned) return;
  EnemyKilled();
}

void ObjectiveHandler::EnemyKilled() {
  const Objective* objective = Current();
  if (!objective || objective->type != ObjectiveTypes::Kill) return;
  // Between two objectives the count still holds the finished one's 0: a kill there would take
  // it below 0 and finish the next objective before its enemies are out.
  if (SwapPending()) return;
  progressed_ = true;
  // From 2, the first kill leaves 1 and returns; the second reaches 0 and completes the objective.
  if (--Enemies > 0) return;
  Time::timeScale = kLastKillSlowMotion;
  Progressed();
}

void ObjectiveHandler::Progressed() {
  const Level* level = CurrentLevel();
  const int count = level ? static_cast<int>(level->All.size()) : 0;
  progressed_ = true;
  // Held at the end: a further call after the last objective only asks for the statement again.
  if (Progress < count) ++Progress;
  if (Progress < count) {
    if (toFade) Show(&toFade->gameObject(), true);
    // These two flags together are what SwapPending reads, so kills are refused from here until
    // the swap.
    fading = fadeIn = true;
    fadeOut = false;
    return;
  }
  // Reached without a fade, so NextList doesn't run and the last objective's objects stay as they
  // are.
  Invoke("SuccessStatementOn", 3);
  if (GameDialogs::instance) Show(GameDialogs::instance->PauseBtn, false);
}

void ObjectiveHandler::Update() {
  if (Started && fading) Fade();
}

// Alpha moves by deltaTime, about one second each way. The swap waits for the call after alpha has
// reached 1: with steps of 0.4 it goes 0.4, 0.8, 1.2, and the fourth call swaps.
void ObjectiveHandler::Fade() {
  if (!toFade) {
    // A scene without an overlay swaps at once rather than never.
    NextList();
    fading = fadeIn = fadeOut = false;
    return;
  }
  Color c = toFade->color;
  if (fadeIn) {
    if (c.a < 1) {
      c.a += Time::deltaTime;
    } else {
      // Ends SwapPending in the same call that loads the new count, so kills count again while the
      // overlay is still fading out.
      fadeIn = false;
      fadeOut = true;
      NextList();
    }
  } else if (fadeOut) {
    if (c.a > 0) {
      c.a -= Time::deltaTime;
    } else {
      fadeOut = fading = fadeIn = false;
      Show(&toFade->gameObject(), false);
    }
  }
  toFade->color = c;
}

void ObjectiveHandler::NextList() {
  const Level* level = CurrentLevel();
  if (!level) return;
  const int count = static_cast<int>(level->All.size());
  // Progress has already moved on, so the finished objective sits one below it. Hiding comes
  // before showing: an object listed in both objectives ends up visible.
  if (Progress >= 1 && Progress - 1 < count)
    for (const AssociatedObject& o : level->All[Progress - 1].AsociatedObjects)
      if (o.DisableOnNext) Show(o.AObject, false);
  const Objective* now = Current();
  if (!now) return;
  for (const AssociatedObject& o : now->AsociatedObjects) Show(o.AObject, true);
  // One kill for each listed object, so a list of 5 loads 5. Other objective types leave the count
  // as it was.
  if (now->type == ObjectiveTypes::Kill) Enemies = static_cast<int>(now->AsociatedObjects.size());
}

void ObjectiveHandler::SuccessStatementOn() {
  if (!GameDialogs::instance) return;
  Show(GameDialogs::instance->successStatement, true);
  Show(GameDialogs::instance->touchControls, false);
}

// The text changes at once; the box opens after 3 seconds and closes after 15, so it is up for 12.
void ObjectiveHandler::Checklastobjective(const std::string& text) {
  if (lastcheckpointtext) lastcheckpointtext->text = text;
  Invoke("On_highlightedtext", 3);
  Invoke("Off_highlightedtext", 15);
}

// The quick form: the box is up from 0.1 to 5 seconds after the call.
void ObjectiveHandler::settextontext(const std::string& text) {
  if (lastcheckpointtext) lastcheckpointtext->text = text;
  Invoke("On_highlightedtext", 0.1f);
  Invoke("Off_highlightedtext", 5);
}

void ObjectiveHandler::ShowMessageBox(bool visible) {
  // Switches the text's parent, so the whole box comes and goes with it.
  if (lastcheckpointtext) Show(lastcheckpointtext->gameObject().parent(), visible);
}

void ObjectiveHandler::On_highlightedtext() { ShowMessageBox(true); }
void ObjectiveHandler::Off_highlightedtext() { ShowMessageBox(false); }

const FieldTable& ObjectiveHandler::Fields() {
  using C = ObjectiveHandler;
  // Tools find a field by its string, so changing one breaks them without a compile error.
  static const FieldsOf<C> table = FieldsOf<C>()
      .Static("instance", &C::instance)
      .Field("AllObjectives", &C::AllObjectives)
      .Field("toFade", &C::toFade)
      .Field("currentLevel", &C::currentLevel)
      .Field("Started", &C::Started)
      .Field("Progress", &C::Progress)
      .Field("Enemies", &C::Enemies)
      .Field("lastcheckpointtext", &C::lastcheckpointtext)
      .Field("Counter", &C::Counter)
      .Field("Counter1", &C::Counter1)
      .Field("Counter2", &C::Counter2)
      .Field("Counter3", &C::Counter3)
      .Field("fading", &C::fading)
      .Field("fadeIn", &C::fadeIn)
      .Field("fadeOut", &C::fadeOut);
  return table;
}
