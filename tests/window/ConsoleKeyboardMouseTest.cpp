#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "WindowFixture.h"
#include "app/DesktopKitControls.h"
#include "app/Game.h"
#include "app/window/SdlWindow.h"
#include "app/window/WindowConsole.h"
#include "app/window/WindowSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kit/LookControl.h"
#include "kit/Weapon.h"
#include "mission/ObjectiveSights.h"
#include "mission/PlayerWeapons.h"

namespace {

using nlohmann::json;

Vector3 At(const json& xyz) { return {xyz[0].get<float>(), xyz[1].get<float>(), xyz[2].get<float>()}; }

// A QA session at a window: the console's requests go in as lines, exactly as the process reads
// them from its input, and between them the player's keyboard and mouse go in as SDL events,
// handled while the console waits (Idle), as the window does between two lines.
class ConsoleKeyboardMouseTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    game = StartGame();
    std::string why;
    session = WindowSession::Open(*game, why);
    ASSERT_NE(session, nullptr) << why;
    console = std::make_unique<WindowConsole>(*game, *session);
    // No network, so no ads: nothing covers the mission or the shop's way into it.
    Ask({{"op", "device"}, {"reachable", false}});
    Ask({{"op", "prefs.set"}, {"key", "PP"}, {"int", 1}});  // consent given before
    Ask({{"op", "prefs.set"}, {"key", "PistolM1911"}, {"int", 1}});
  }

  json Ask(const json& request) {
    std::ostringstream out;
    console->Answer(request.dump(), out);
    const json answer = json::parse(out.str());
    EXPECT_EQ(answer["ok"], true) << request.dump() << " → " << answer.dump();
    return answer;
  }
  json Step(int frames) { return Ask({{"op", "step"}, {"frames", frames}}); }
  long long Frame() { return Ask({{"op", "step"}, {"frames", 0}})["frame"].get<long long>(); }
  // The window between two requests: the events waiting are handled, the game is drawn.
  void Idle(int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(console->Idle());
  }
  // Clicks the named button through the console as soon as a player could.
  void ClickWhenReady(const std::string& name) {
    for (int i = 0; i < 600; ++i) {
      std::ostringstream out;
      console->Answer(json{{"op", "click"}, {"name", name}}.dump(), out);
      if (json::parse(out.str())["ok"] == true) return;
      Step(1);
    }
    FAIL() << name << " never became clickable";
  }
  // From the menu into play on mode 4's first level, past the weapons' quiet start.
  void IntoPlay() {
    Step(1);
    for (const char* name : {"Play", "Mode4", "LaunchMission", "Mode4Level0", "SelectButton"}) ClickWhenReady(name);
    for (int i = 0; i < 600 && Ask({{"op", "scene"}})["name"] != "GamePlay"; ++i) Step(1);
    ClickWhenReady("PlayBtn");
    Step(static_cast<int>(PlayerWeapons::kQuietAfterLoad * 60) + 5);
    Idle();  // drawn in play, the window takes the mouse for looking
  }

  Vector3 PlayerAt() { return At(Ask({{"op", "find"}, {"name", "Player"}})["position"]); }
  LookControl& View() { return *game->engine().Find("Player")->GetComponentInChildren<LookControl>(); }
  Uint32 window() { return session->window().id(); }
  // Turns the view with a mouse motion by these degrees (right and up positive).
  void Turn(float yaw, float pitch) {
    const float perPoint = DesktopKitControls{}.lookPerPoint * View().DegreesPerUnit();
    PushMotion(window(), static_cast<int>(std::lround(yaw / perPoint)), static_cast<int>(std::lround(-pitch / perPoint)));
  }

  std::unique_ptr<Game> game;
  std::unique_ptr<WindowSession> session;
  std::unique_ptr<WindowConsole> console;
};

TEST_F(ConsoleKeyboardMouseTest, BetweenRequestsKeysAndMousePlayOnTheFramesStepped) {
  IntoPlay();
  ASSERT_TRUE(session->mouseCaptured()) << "in play the mouse looks around, console or not";

  // W held walks, but only while frames are stepped, and stays held from one step to the next.
  const Vector3 start = PlayerAt();
  const Vector3 ahead = game->engine().Find("Player")->transform().forward();
  const long long frame = Frame();
  PushKey(window(), SDL_SCANCODE_W, true);
  Idle(5);
  EXPECT_EQ(Frame(), frame) << "input moves no time";
  EXPECT_LT(Vector3::Distance(PlayerAt(), start), 0.01f);
  Step(20);
  const float first = Vector3::Dot(PlayerAt() - start, ahead);
  EXPECT_GT(first, 0.5f) << "a third of a second of W";
  Step(20);
  EXPECT_GT(Vector3::Dot(PlayerAt() - start, ahead), first + 0.5f) << "W stays held across steps";
  PushKey(window(), SDL_SCANCODE_W, false);
  Idle();
  Step(5);
  const Vector3 stopped = PlayerAt();
  Step(20);
  EXPECT_LT(Vector3::Distance(PlayerAt(), stopped), 0.05f) << "let go, the player stops";

  // The mouse turns the view on the next frame stepped.
  LookControl& view = View();
  const float yaw = view.yaw;
  Turn(30, 0);
  Idle();
  EXPECT_FLOAT_EQ(view.yaw, yaw);
  Step(1);
  EXPECT_NEAR(std::remainder(view.yaw - yaw, 360.f), 30.f, 0.5f);

  // A click that went down and up while the console waited still fires, once.
  const Weapon& pistol = *PlayerWeapons::instance->CurrentWeapon();
  const int rounds = pistol.bulletsLeft;
  PushMouseButton(window(), SDL_BUTTON_LEFT, true);
  PushMouseButton(window(), SDL_BUTTON_LEFT, false);
  Idle();
  EXPECT_EQ(pistol.bulletsLeft, rounds);
  Step(30);
  EXPECT_EQ(pistol.bulletsLeft, rounds - 1) << "one click, one round";

  // Esc hands the mouse back and pauses at once, as a click would, with no time passing.
  PushEsc(window());
  Idle();
  EXPECT_FALSE(session->mouseCaptured());
  EXPECT_EQ(Ask({{"op", "find"}, {"name", "pausedPanel"}})["activeInHierarchy"], true);
  ClickWhenReady("ResumeButton");
  Step(1);
  Idle();
  EXPECT_TRUE(session->mouseCaptured()) << "back in play, the mouse looks again";
}

// Mode 4 level 0 won at the desk with a console attached: each guard in turn found on the radar
// (what the head-up display shows the player: a guard once seen, and the last two pointed at
// wherever they are), walked to, turned onto and shot through the window's keyboard and mouse
// alone. The console only steps time.
TEST_F(ConsoleKeyboardMouseTest, BothGuardsFoundAndShotWithKeysAndMouseWinModeFourLevelZero) {
  constexpr float kChest = 1.27f;     // above an enemy's feet
  constexpr float kShootFrom = 12.f;  // metres: close enough for the pistol's aimed spread
  IntoPlay();
  ASSERT_TRUE(session->mouseCaptured());
  bool walking = false, aiming = false;
  int shots = 0;
  for (int round = 0; round < 400; ++round) {
    ASSERT_NE(ObjectiveSights::instance, nullptr);
    std::optional<Vector3> target;
    for (const ObjectiveSight& sight : ObjectiveSights::instance->Sights())
      if (sight.kind == ObjectiveSight::Kind::Enemy && (sight.onRadar || sight.pointed)) {
        target = sight.position;
        break;
      }
    if (!target) break;
    const Vector3 to = *target + Vector3{0, kChest, 0} - View().transform().position();
    const float flat = std::hypot(to.x, to.z);
    Turn(std::remainder(std::atan2(to.x, to.z) * Mathf::Rad2Deg - View().yaw, 360.f),
         std::atan2(to.y, flat) * Mathf::Rad2Deg - View().pitch);
    const bool far = flat > kShootFrom;
    if (far != walking) PushKey(window(), SDL_SCANCODE_W, walking = far);
    if (far == aiming) PushMouseButton(window(), SDL_BUTTON_RIGHT, aiming = !far);
    Idle();
    if (far) {
      Step(10);
      continue;
    }
    Step(2);  // the turn lands before the shot
    PushMouseButton(window(), SDL_BUTTON_LEFT, true);
    PushMouseButton(window(), SDL_BUTTON_LEFT, false);
    Idle();
    Step(16);  // past the pistol's fire interval
    ++shots;
  }
  const json enemies = Ask({{"op", "mission.enemies"}})["enemies"];
  for (const json& e : enemies) EXPECT_EQ(e["dead"], true) << e.dump();
  for (int i = 0; i < 15 * 60 && Ask({{"op", "find"}, {"name", "successPanel"}})["activeInHierarchy"] != true; i += 10)
    Step(10);
  EXPECT_EQ(Ask({{"op", "find"}, {"name", "successPanel"}})["activeInHierarchy"], true) << shots << " shots";
  Idle();
  EXPECT_FALSE(session->mouseCaptured()) << "the dialog wants the pointer";
}

}  // namespace
