#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "WindowFixture.h"
#include "app/CanvasFit.h"
#include "app/DesktopKitControls.h"
#include "app/Game.h"
#include "app/window/SdlWindow.h"
#include "app/window/WindowSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiLayout.h"
#include "kit/EnemyDamage.h"
#include "kit/LookControl.h"
#include "kit/Weapon.h"
#include "mission/PlayerWeapons.h"
#include "sdk/Device.h"

namespace {

constexpr double kFrame = 1.0 / 60;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

const GameObject* FindInTree(const GameObject& g, const std::string& name) {
  if (g.name == name) return &g;
  for (const auto& child : g.children())
    if (const GameObject* found = FindInTree(*child, name)) return found;
  return nullptr;
}


// A player at the desktop: every press and key goes in as SDL events through the window's own
// event path, and the game runs frame by frame as the window runs it.
class KeyboardMouseTest : public WindowTest {
 protected:
  void Open(const WindowSettings& settings = {}) {
    game = StartGame();
    PlayerPrefs::SetInt("PP", 1);           // consent given before: the intro leads to the menu
    PlayerPrefs::SetInt("PistolM1911", 1);  // the first weapon, owned
    // No network, so no ads: nothing covers the mission or the shop's way into it.
    Device::SetReachable(false);
    std::string why;
    session = WindowSession::Open(*game, why, settings);
    ASSERT_NE(session, nullptr) << why;
  }
  // From the menu to mode 4's first level with the mouse, as far as the briefing.
  void ToTheBriefing() {
    for (const char* name : {"Play", "Mode4", "LaunchMission", "Mode4Level0", "SelectButton"}) ClickOn(name);
    for (int i = 0; i < 10 / kFrame && Scene() != "GamePlay"; ++i) Steps(1);
    ASSERT_EQ(Scene(), "GamePlay");
    Frames(2);
  }
  // The play button, and on past the weapons' quiet start.
  void IntoPlay() {
    ClickOn("PlayBtn");
    Frames(1);
    Steps(static_cast<int>(PlayerWeapons::kQuietAfterLoad / kFrame) + 5);
    Frames(1);
  }
  // A finger goes down, moves or lifts at a canvas point.
  void Finger(Uint32 type, SDL_FingerID finger, Vector2 canvas) {
    int w = 0, h = 0;
    session->window().Size(w, h);
    const Vector2 at = CanvasFit::For(static_cast<float>(w), static_cast<float>(h)).ToWindow(canvas);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = at.x / static_cast<float>(w);
    e.tfinger.y = at.y / static_cast<float>(h);
    SDL_PushEvent(&e);
  }
  Vector2 MiddleOf(const std::string& name) {
    for (const UiItem& item : session->pointer().items())
      if (item.object->name == name) return {item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height / 2};
    ADD_FAILURE() << name << " is not drawn";
    return {};
  }
  Engine& engine() { return game->engine(); }
  Uint32 window() { return session->window().id(); }
  std::string Scene() { return engine().activeScene() ? engine().activeScene()->name : std::string(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session->RunFrame(kFrame);
  }
  // Frames without drawing, for the waits: the game's own time runs as in the window.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) session->Step(kFrame);
  }
  void Pump() { ASSERT_TRUE(session->PumpEvents()); }

  // Waits (at most `seconds`) until the named control is drawn within reach, then clicks its
  // middle with the mouse.
  void ClickOn(const std::string& name, double seconds = 10) {
    const GameObject* target = nullptr;
    for (int i = 0; i < seconds / kFrame; ++i) {
      target = engine().Find(name);
      if (target) {
        session->Draw(kFrame);
        if (WhyOutOfReach(session->pointer().items(), *target).empty()) break;
      }
      session->Step(kFrame);
      target = nullptr;
    }
    ASSERT_NE(target, nullptr) << name << " never came within reach, in " << Scene();
    UiRect r{};
    for (const UiItem& item : session->pointer().items())
      if (item.object == target) r = item.rect;
    int w = 0, h = 0;
    session->window().Size(w, h);
    PushClick(window(), CanvasFit::For(static_cast<float>(w), static_cast<float>(h))
                            .ToWindow(Vector2{r.x + r.width / 2, r.y + r.height / 2}));
    Pump();
    Frames(1);
  }

  EnemyDamage* FirstStanding() {
    for (EnemyDamage* e : FindObjectsOfType<EnemyDamage>())
      if (e->gameObject().activeInHierarchy() && !e->dead()) return e;
    return nullptr;
  }
  float PitchTo(const EnemyDamage& enemy, const std::string& part) {
    const LookControl& view = *engine().Find("Player")->GetComponentInChildren<LookControl>();
    const Vector3 to = FindInTree(enemy.gameObject(), part)->transform().position() - view.transform().position();
    return std::atan2(to.y, Flat(to).magnitude()) * Mathf::Rad2Deg;
  }
  // Stands the player 5 m in front of the enemy, turned 25° to its left, and turns the view onto
  // the named body part with a mouse motion, as a player would. Returns the yaw before the turn.
  float FaceWithTheMouse(const EnemyDamage& enemy, const std::string& part) {
    GameObject& player = *engine().Find("Player");
    const Vector3 at = enemy.transform().position();
    const Vector3 facing = Flat(enemy.transform().forward()).normalized();
    player.transform().SetPosition(at + facing * 5.f);
    const float towards = std::atan2(-facing.x, -facing.z) * Mathf::Rad2Deg;
    player.transform().SetRotation(Quaternion::Euler(0, towards - 25, 0));
    Physics::SyncTransforms();
    Frames(1);
    LookControl& view = *player.GetComponentInChildren<LookControl>();
    const float perPoint = DesktopKitControls{}.lookPerPoint * view.DegreesPerUnit();
    const float pitch = PitchTo(enemy, part);
    const float yawBefore = view.yaw;
    PushMotion(window(), static_cast<int>(std::lround(25 / perPoint)), static_cast<int>(std::lround((view.pitch - pitch) / perPoint)));
    Pump();
    Frames(2);
    return yawBefore;
  }
  void ClickFire() {
    PushMouseButton(window(), SDL_BUTTON_LEFT, true);
    Pump();
    Frames(2);
    PushMouseButton(window(), SDL_BUTTON_LEFT, false);
    Pump();
    Frames(12);
  }

  std::unique_ptr<Game> game;
  std::unique_ptr<WindowSession> session;
};

TEST_F(KeyboardMouseTest, ModeFourLevelZeroPlaysWithKeysAndMouse) {
  Open();
  ToTheBriefing();
  EXPECT_FALSE(session->mouseCaptured()) << "the briefing wants the pointer";
  EXPECT_EQ(WhyOutOfReach(session->pointer().items(), *engine().FindAny("FireButton")), "'FireButton' is not on screen")
      << "a desktop shows no touch controls";

  IntoPlay();
  ASSERT_TRUE(session->mouseCaptured()) << "in play the mouse looks around";

  // W held walks the player the way it faces.
  GameObject& player = *engine().Find("Player");
  const Vector3 start = player.transform().position();
  const Vector3 ahead = Flat(player.transform().forward());
  PushKey(window(), SDL_SCANCODE_W, true);
  Pump();
  Frames(30);
  PushKey(window(), SDL_SCANCODE_W, false);
  Pump();
  Frames(1);
  EXPECT_GT(Vector3::Dot(player.transform().position() - start, ahead), 0.5f) << "half a second of W";

  // An enemy 5 m away, half to the right: the mouse turns the view onto its chest.
  EnemyDamage* enemy = FirstStanding();
  ASSERT_NE(enemy, nullptr);
  LookControl& view = *player.GetComponentInChildren<LookControl>();
  const float yawBefore = FaceWithTheMouse(*enemy, "Chest");
  EXPECT_NEAR(std::remainder(view.yaw - yawBefore, 360.f), 25.f, 0.5f) << "the mouse moved right turns right";
  EXPECT_NEAR(view.pitch, PitchTo(*enemy, "Chest"), 0.5f);

  // The left button fires at it.
  const float health = enemy->hitPoints;
  const Weapon& pistol = *PlayerWeapons::instance->CurrentWeapon();
  const int rounds = pistol.bulletsLeft;
  for (int shot = 0; shot < 3 && enemy->hitPoints >= health; ++shot) ClickFire();
  EXPECT_LT(pistol.bulletsLeft, rounds) << "the left button fired";
  EXPECT_LT(enemy->hitPoints, health) << "and the shot hit the enemy in front";

  // Esc hands the mouse back and pauses; resuming takes it again.
  PushEsc(window());
  Pump();
  Frames(2);
  EXPECT_FALSE(session->mouseCaptured());
  EXPECT_TRUE(engine().FindAny("pausedPanel")->activeInHierarchy());
  ClickOn("ResumeButton");
  Frames(1);
  EXPECT_TRUE(session->mouseCaptured()) << "back in play, the mouse looks again";
}

// The whole level as a new player plays it: each guard in turn taken with a head shot aimed by
// the mouse, then the result comes up and hands the mouse back for its buttons.
TEST_F(KeyboardMouseTest, BothGuardsShotWithTheMouseBringTheSuccessDialog) {
  Open();
  ToTheBriefing();
  IntoPlay();
  for (int guard = 0; guard < 2; ++guard) {
    EnemyDamage* enemy = FirstStanding();
    ASSERT_NE(enemy, nullptr) << "guard " << guard;
    FaceWithTheMouse(*enemy, "Head");
    for (int shot = 0; shot < 3 && !enemy->dead(); ++shot) ClickFire();
    ASSERT_TRUE(enemy->dead()) << "guard " << guard;
  }
  const GameObject& success = *engine().FindAny("successPanel");
  for (int i = 0; i < 15 / kFrame && !success.activeInHierarchy(); ++i) Steps(1);
  Frames(2);
  EXPECT_TRUE(success.activeInHierarchy());
  EXPECT_FALSE(session->mouseCaptured()) << "the dialog wants the pointer";
  ClickOn("NextButton");
}

// With the touch controls shown, fingers go in through the window's touch events: a thumb on the
// stick and a finger on fire at once.
TEST_F(KeyboardMouseTest, WithTheTouchControlsTwoFingersWalkAndFireAtOnce) {
  WindowSettings touch;
  touch.touch = true;
  Open(touch);
  ToTheBriefing();
  IntoPlay();
  EXPECT_FALSE(session->mouseCaptured()) << "on a touch screen the mouse stays a pointer";
  GameObject& player = *engine().Find("Player");
  const Vector3 start = player.transform().position();
  const Vector3 ahead = Flat(player.transform().forward());
  const Weapon& pistol = *PlayerWeapons::instance->CurrentWeapon();
  const int rounds = pistol.bulletsLeft;
  const Vector2 stick = MiddleOf("MoveButtons");
  Finger(SDL_FINGERDOWN, 10, stick);
  Finger(SDL_FINGERMOTION, 10, {stick.x, stick.y - 200});
  Finger(SDL_FINGERDOWN, 11, MiddleOf("FireButton"));
  Pump();
  Frames(30);
  EXPECT_GT(Vector3::Dot(player.transform().position() - start, ahead), 0.5f) << "the stick pushed forward walks";
  EXPECT_LT(pistol.bulletsLeft, rounds) << "the finger on fire fired";
  Finger(SDL_FINGERUP, 10, stick);
  Finger(SDL_FINGERUP, 11, MiddleOf("FireButton"));
  Pump();
  Frames(10);
  const Vector3 stopped = player.transform().position();
  Frames(20);
  EXPECT_LT(Vector3::Distance(player.transform().position(), stopped), 0.05f) << "lifted, the player stops";
}

}  // namespace
