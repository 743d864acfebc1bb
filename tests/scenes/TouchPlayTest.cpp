#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MissionScene.h"
#include "engine/core/Time.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchOnly.h"
#include "engine/ui/UiLayout.h"
#include "kit/KitSettings.h"
#include "kit/LookControl.h"
#include "kit/Weapon.h"
#include "mission/PlayerWeapons.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void Frames(Mission& m, int n) {
  for (int i = 0; i < n; ++i) m.engine.Step(kFrame);
}

UiRect DrawnAt(const std::vector<UiItem>& items, const std::string& name) {
  for (const UiItem& item : items)
    if (item.object->name == name) return item.rect;
  ADD_FAILURE() << name << " is not drawn";
  return {};
}

Vector2 Middle(const UiRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// A player's tap on a named control of the screen as it stands.
void Tap(Mission& m, const std::string& name) {
  GameObject* g = m.engine.Find(name);
  ASSERT_NE(g, nullptr) << name;
  ASSERT_EQ(Pointer::Click(*g, CollectUi(m.engine)), "") << name;
}

// The first level of mode 4, played from the play button on: past the weapons' quiet start.
void IntoPlay(Mission& m) {
  Tap(m, "PlayBtn");
  Frames(m, static_cast<int>(PlayerWeapons::kQuietAfterLoad / kFrame) + 10);
}

TEST(TouchPlayTest, ThreeFingersAtOnceWalkTurnAndFireOnTheMissionsControls) {
  Mission m(4, 0, [] {  // with the rifle bought and chosen in the shop
    PlayerPrefs::SetInt(StoredKeys::AK47, 1);
    GlobalScripts::weaponIndex = 5;
  });
  IntoPlay(m);
  PointerEvents fingers(m.engine);
  fingers.Refresh();
  const std::vector<UiItem>& drawn = fingers.items();
  const UiRect stick = DrawnAt(drawn, "MoveButtons");
  const Vector2 look = Middle(DrawnAt(drawn, "LookPad"));
  GameObject& player = *m.engine.Find("Player");
  LookControl& view = *player.GetComponentInChildren<LookControl>();
  const Weapon& weapon = *PlayerWeapons::instance->CurrentWeapon();
  const Vector3 start = player.transform().position();
  const Vector3 ahead = player.transform().forward();
  const float yaw = view.yaw;
  const int rounds = weapon.bulletsLeft;

  fingers.FingerDown(1, Middle(stick));
  fingers.FingerMove(1, {Middle(stick).x, stick.y - 40});  // past the rim, straight up
  fingers.FingerDown(2, look);
  fingers.FingerDown(3, Middle(DrawnAt(drawn, "FireButton")));
  for (int frame = 0; frame < 60; ++frame) {
    fingers.FingerMove(2, {look.x + static_cast<float>(frame + 1), look.y});  // a steady drag right
    Frames(m, 1);
  }

  const Vector3 moved = player.transform().position() - start;
  EXPECT_GT(Vector3::Dot(moved, ahead), 1.f) << "a second of the stick pushed forward walks ahead";
  EXPECT_GT(view.yaw - yaw, 1.f) << "the drag over the pad turned the view right";
  EXPECT_LT(weapon.bulletsLeft, rounds) << "the held fire button fired";

  for (long long f : {1, 2, 3}) fingers.FingerUp(f, {0, 0});
  Frames(m, 30);
  const Vector3 stopped = player.transform().position();
  const int left = weapon.bulletsLeft;
  Frames(m, 30);
  EXPECT_LT(Vector3::Distance(player.transform().position(), stopped), 0.05f) << "lifted, the player stops";
  EXPECT_EQ(weapon.bulletsLeft, left);
}

// The same screen at a desktop, where the keys and the mouse do what the touch controls do.
TEST(TouchPlayTest, AtADesktopTheTouchControlsAreGoneAndWhatAMousePlayerNeedsStays) {
  struct Case {
    bool touchScreen;
    const char* firstPage;  // the tutorial's first help page teaches the controls there are
  } cases[] = {{true, "tutorial.touchPage0"}, {false, "tutorial.page0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.touchScreen ? "touch screen" : "desktop");
    Mission m(4, 0, [&] { TouchOnly::shown = c.touchScreen; });
    IntoPlay(m);
    const std::vector<UiItem> drawn = CollectUi(m.engine);
    for (const char* control : {"FireButton", "MoveButtons", "MoveForward", "LookPad"}) {
      const std::string why = WhyOutOfReach(drawn, *m.engine.FindAny(control));
      EXPECT_EQ(why.empty(), c.touchScreen) << control << ": " << why;
    }
    for (const char* kept : {"PauseBtn", "weaponsButton", "grenades", "TutorialPage0"})
      EXPECT_NE(std::find_if(drawn.begin(), drawn.end(), [&](const UiItem& i) { return i.object->name == kept; }),
                drawn.end())
          << kept;
    EXPECT_EQ(m.engine.Find("TutorialPage0")->GetComponentInChildren<Text>()->text, Content().texts.At(c.firstPage));
    Tap(m, "weaponsButton");
    EXPECT_TRUE(m.engine.FindAny("weaponsPanel")->activeInHierarchy()) << "the weapon panel's button works from a mouse";
  }
  TouchOnly::ResetForProcessStart();
}

// The pause card's slider is the look sensitivity: the camera turns at the speed it sets, from
// the stored setting at the start.
TEST(TouchPlayTest, TheSensitivitySliderSetsHowFastTheMissionsCameraTurns) {
  Mission m(4, 0, [] { PlayerPrefs::SetFloat(StoredKeys::Sensitivity, 1.f); });
  const PlayerSettings& p = Content().kit.player;
  const LookControl& view = *m.engine.Find("Player")->GetComponentInChildren<LookControl>();
  EXPECT_FLOAT_EQ(view.DegreesPerUnit(), p.lookDegreesPerUnitHigh) << "the stored setting";
  IntoPlay(m);
  Tap(m, "PauseBtn");
  ASSERT_EQ(Pointer::Slide(*m.engine.Find("SensitivitySlider"), 0.f, CollectUi(m.engine)), "");
  EXPECT_FLOAT_EQ(view.DegreesPerUnit(), p.lookDegreesPerUnitLow);
}

}  // namespace
