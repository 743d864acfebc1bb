/*
 * Plays mission events in the real mission scene: the helicopter drop, the alarm, the pause panel,
 * the frame time label and the removal of dead animals. The tests build a Mission for one mode and
 * level, step its engine at 60 frames a second, and read the outcome from singletons, object
 * states or the log. Where play has to move on, StartGame() comes first, because the game stands
 * still behind the briefing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MissionScene.h"
#include "scenes/DeveloperOptions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Pointer.h"
#include "mission/GameController.h"
#include "mission/GameDialogs.h"
#include "mission/Parachuteclose.h"

namespace {

// Inactive objects are found too, which the checks for a false activeSelf() depend on. The name
// must exist in the scene, as callers dereference the result directly.
GameObject* Named(const Mission& m, const char* name) { return m.engine.FindAny(name); }

bool Shown(const Mission& m, const char* name) {
  const GameObject* g = m.engine.Find(name);
  return g != nullptr;
}

// The condition is tested before each frame, so stepping ends once it holds or after seconds * 60
// frames, 600 for 10 seconds. Nothing tells the caller which came first, so the drop test asserts
// the condition again.
void StepUntil(Mission& m, const std::function<bool()>& done, double seconds) {
  for (int k = 0; k < static_cast<int>(seconds * 60) && !done(); ++k) m.engine.Step(1.0 / 60);
}

TEST(MissionEventsTest, OnlyTheDropLevelsStartWithTheHelicopterAndItsMessage) {
  struct Case {
    int mode, level;
    bool drop;
  };
  // Modes 1 and 4 each give one level with a drop and one without, so the mode alone cannot decide
  // the outcome.
  for (const Case& c : {Case{1, 4, true}, Case{4, 12, true}, Case{1, 3, false}, Case{4, 0, false}}) {
    Mission m(c.mode, c.level);
    m.engine.Step(1.0 / 60);
    const std::string row = "mode " + std::to_string(c.mode) + " level " + std::to_string(c.level);
    ASSERT_NE(Parachuteclose::instance, nullptr) << row;
    EXPECT_EQ(Named(m, "Helicopter")->activeSelf(), c.drop) << row;
    EXPECT_EQ(Named(m, "Message")->activeSelf(), c.drop) << row;
  }
}

TEST(MissionEventsTest, TheDropPutsThePlayerDownAtTheLandingMarker) {
  Mission m(1, 4);
  m.engine.Step(1.0 / 60);
  GameDialogs::instance->StartGame();
  GameObject* player = Named(m, "Player");
  StepUntil(m, [] { return Logging::Contains("Parachute Opens"); }, 10);
  ASSERT_TRUE(Logging::Contains("Parachute Opens"));
  EXPECT_FALSE(player->activeSelf());
  EXPECT_TRUE(Named(m, "playerFall")->activeSelf());
  EXPECT_TRUE(Named(m, "parashoot")->activeSelf());
  EXPECT_FALSE(Named(m, "Message")->activeSelf());

  StepUntil(m, [] { return Logging::Contains("Helicopter and Parachute closed"); }, 20);
  ASSERT_TRUE(Logging::Contains("Helicopter and Parachute closed"));
  EXPECT_TRUE(player->activeSelf());
  EXPECT_FALSE(Named(m, "playerFall")->activeSelf());
  EXPECT_FALSE(Named(m, "Helicopter")->activeSelf());
  const Vector3 at = player->transform().position();
  const Vector3 marker = Named(m, "playerPos")->transform().position();
  // Height is left out: the landing is compared on the ground plane, within half a unit per axis.
  EXPECT_NEAR(at.x, marker.x, 0.5f);
  EXPECT_NEAR(at.z, marker.z, 0.5f);
  m.engine.Step(1.0 / 60);
  for (const std::string& line : Logging::Lines(0)) EXPECT_EQ(line.find(" failed"), std::string::npos) << line;
}

TEST(MissionEventsTest, AnAlarmedLevelSoundsUntilItsButtonIsPressed) {
  Mission m(4, 5);
  m.engine.Step(1.0 / 60);
  GameController* controller = GameController::Instance;
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->isAlarmedOn);
  EXPECT_TRUE(controller->alarmAudioSource->isPlaying());
  EXPECT_EQ(controller->mainCamera, Named(m, "MainCamera"));
  EXPECT_FALSE(Shown(m, "AlarmButton")) << "not behind the briefing";
  GameDialogs::instance->StartGame();
  m.engine.Step(1.0 / 60);
  ASSERT_TRUE(Shown(m, "AlarmButton"));
  // Through a press on the screen, so the button must be in reach of a player's finger.
  ASSERT_EQ(Pointer::Click(*Named(m, "AlarmButton")), "");
  // No frame is stepped after the press, so the button's handler itself must silence the alarm and
  // hide the button.
  EXPECT_FALSE(controller->isAlarmedOn);
  EXPECT_FALSE(controller->alarmAudioSource->isPlaying());
  EXPECT_FALSE(Shown(m, "AlarmButton"));
}

TEST(MissionEventsTest, ALevelWithoutAnAlarmIsQuiet) {
  Mission m(4, 0);
  m.engine.Step(1.0 / 60);
  GameDialogs::instance->StartGame();
  m.engine.Step(1.0 / 60);
  EXPECT_FALSE(GameController::Instance->isAlarmedOn);
  EXPECT_FALSE(GameController::Instance->alarmAudioSource->isPlaying());
  EXPECT_FALSE(Shown(m, "AlarmButton"));
}

TEST(MissionEventsTest, ThePausePanelHidesTheTouchControlsUntilTheGameGoesOn) {
  Mission m(4, 0);
  m.engine.Step(1.0 / 60);
  GameDialogs& d = *GameDialogs::instance;
  d.StartGame();
  ASSERT_TRUE(d.touchControls->activeSelf());
  d.OnTapPause();
  EXPECT_FALSE(d.touchControls->activeSelf());
  d.OnTapResume();
  EXPECT_TRUE(d.touchControls->activeSelf());
}

TEST(MissionEventsTest, TheFrameTimeShowsInTheTopLeftCornerOnlyWhenTheDeveloperAsks) {
  {
    // The scope ends this mission before the next one resets the shared statics. Its destructor
    // also detaches the PlayerPrefs store, which must not happen while another mission is using
    // its own.
    Mission m(4, 0);
    m.engine.Step(1.0 / 60);
    EXPECT_TRUE(GUI::Labels().empty()) << "a player's mission shows no frame time";
    ASSERT_NE(m.engine.FindAny("FrameTime"), nullptr);
  }
  // The option has to be on while the constructor boots the scene. It is put back at once so that
  // later tests start without it, and the label must still appear on the step after that.
  DeveloperOptions::showFrameTime = true;
  Mission m(4, 0);
  DeveloperOptions::showFrameTime = false;
  m.engine.Step(1.0 / 60);
  ASSERT_EQ(GUI::Labels().size(), 1u);
  EXPECT_EQ(GUI::Labels()[0].style.fontSize, 108);
  EXPECT_NE(GUI::Labels()[0].text.find(" ms ("), std::string::npos);
}

TEST(MissionEventsTest, DeadAnimalsLieInTheirLevelUntilTheirTimeIsUp) {
  Mission m(4, 1);
  m.engine.Step(1.0 / 60);
  const char* deer = "Levels/Mode4Level1/Deer0";
  ASSERT_NE(m.engine.Find(deer), nullptr);
  GameDialogs::instance->StartGame();
  // The condition is never true, so the full time is played: 294 frames here and 12 more below.
  // The deer must therefore vanish between 4.9 and 5.1 seconds after the start.
  StepUntil(m, [] { return false; }, 4.9);
  EXPECT_NE(m.engine.FindPath(deer), nullptr) << "the game stood still behind the briefing";
  StepUntil(m, [] { return false; }, 0.2);
  EXPECT_EQ(m.engine.FindPath(deer), nullptr);
}

}  // namespace
