#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "MissionScene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "kit/TouchLookPad.h"
#include "mission/PlayerWeapons.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void Frames(Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.Step(kFrame);
}

// A player's tap on a named control of the screen as it stands.
void Tap(Engine& engine, const std::string& name) {
  GameObject* g = engine.FindAny(name);
  ASSERT_NE(g, nullptr) << name;
  ASSERT_EQ(Pointer::Click(*g, CollectUi(engine)), "") << name;
  engine.Step(kFrame);
}

// Paused in a mission and back to the menu by the pause card's button: the menu must run, or its
// timed closes (a closed mode's alert) wait for ever.
TEST(PlayerSettingsTest, TheMenuReachedFromAPausedMissionRunsAndItsAlertClosesItself) {
  Mission m(4, 0);
  Tap(m.engine, "PlayBtn");
  Frames(m.engine, static_cast<int>(PlayerWeapons::kQuietAfterLoad / kFrame) + 10);
  Tap(m.engine, "PauseBtn");
  ASSERT_EQ(Time::timeScale, 0.f);
  Tap(m.engine, "PauseMainMenuButton");
  Frames(m.engine, 2);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_EQ(Time::timeScale, 1.f);

  Tap(m.engine, "Play");
  Tap(m.engine, "Mode1");  // closed on a fresh install
  GameObject& alert = *m.engine.FindAny("AlertPanel1");
  EXPECT_TRUE(alert.activeInHierarchy());
  EXPECT_FALSE(m.engine.FindAny("Mode4")->activeInHierarchy());
  Frames(m.engine, static_cast<int>(8.1 / kFrame));
  EXPECT_FALSE(alert.activeInHierarchy()) << "closed by itself after 8 seconds";
  EXPECT_TRUE(m.engine.FindAny("Mode4")->activeInHierarchy());
}

// Every screen with a look-sensitivity slider shows what the camera then turns at: the stored
// setting, or one default on a fresh install.
TEST(PlayerSettingsTest, EverySensitivitySliderShowsTheValueTheLookPadUses) {
  struct Screen {
    const char* name;
    std::function<void(Mission&)> open;  // from the mission's own start
    const char* pad;                     // the look pad the camera reads, none in the menu
  };
  const Screen screens[] = {
      {"menu settings",
       [](Mission& m) {
         SceneManager::LoadScene("MainMenu");
         Frames(m.engine, 2);
         Tap(m.engine, "SettingsButton");
       },
       nullptr},
      {"mission pause",
       [](Mission& m) {
         Tap(m.engine, "PlayBtn");
         Frames(m.engine, static_cast<int>(PlayerWeapons::kQuietAfterLoad / kFrame) + 10);
         Tap(m.engine, "PauseBtn");
       },
       "LookPad"},
      {"training pause",
       [](Mission& m) {
         SceneManager::LoadScene("MainMenu");
         Frames(m.engine, 2);
         Tap(m.engine, "TrainingButton");
         Frames(m.engine, 2);
         Tap(m.engine, "PauseBtn");
       },
       "Sensitivity"},
  };
  struct Stored {
    const char* name;
    std::optional<float> value;
    float shown;
  };
  const Stored stored[] = {
      {"fresh install", std::nullopt, StoredKeys::kSensitivityUnset},
      {"slowest chosen", 0.f, 0.f},  // the player's own 0 is kept, not taken for unset
      {"chosen", 0.8f, 0.8f},
  };
  for (const Screen& screen : screens) {
    for (const Stored& s : stored) {
      SCOPED_TRACE(std::string(screen.name) + ", " + s.name);
      Mission m(4, 0, [&] {
        if (s.value) PlayerPrefs::SetFloat(StoredKeys::Sensitivity, *s.value);
      });
      screen.open(m);
      GameObject* slider = m.engine.FindAny("SensitivitySlider");
      ASSERT_NE(slider, nullptr);
      ASSERT_TRUE(slider->activeInHierarchy());
      EXPECT_FLOAT_EQ(slider->GetComponent<Slider>()->value(), s.shown);
      if (screen.pad) {
        EXPECT_FLOAT_EQ(m.engine.FindAny(screen.pad)->GetComponent<TouchLookPad>()->smoothing, s.shown);
      }
    }
  }
}

}  // namespace
