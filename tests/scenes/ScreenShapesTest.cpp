#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MissionScene.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/GlobalScripts.h"
#include "game/StoredKeys.h"
#include "scenes/BuildList.h"
#include "scenes/UiKit.h"

namespace {

// Canvases the window gives a screen of each shape (CanvasFit; the app's tests hold that
// mapping): the design widened or made taller, never cut.
struct Shape {
  const char* name;
  float width, height;
};
constexpr Shape kShapes[] = {{"16:9", 1920, 1080},
                             {"20:9", 2400, 1080},
                             {"4:3", 1920, 1440},
                             {"1:1", 1920, 1920},
                             {"9:19.5 portrait", 1920, 4160}};

// Indexed by the same scene number that goes to Open, and used for the failure trace. The scene
// loop below runs to 5, the length of this list.
const char* const kSceneNames[] = {"Start", "MainMenu", "WeaponSlection", "GamePlay", "Training"};

bool IsControl(const GameObject& g) {
  return g.GetComponent<Button>() || g.GetComponent<Toggle>() || g.GetComponent<Slider>() ||
         g.GetComponent<Scrollbar>();
}

// Controls on a strip that scrolls are meant to run off its ends; the strip itself must not.
bool Scrolls(const GameObject& g) {
  // Climbs from the object towards the root and asks at each step whether this ancestor is the
  // content its parent scrolls. A scrollbar placed beside the content is not under it, so it still
  // has to fit the screen.
  for (const GameObject* p = &g; p->parent(); p = p->parent())
    if (const auto* view = p->parent()->GetComponent<ScrollRect>(); view && view->content == p) return true;
  return false;
}

bool Inside(const UiRect& r, const UiRect& canvas) {
  constexpr float e = 0.01f;
  return r.x >= canvas.x - e && r.y >= canvas.y - e && r.x + r.width <= canvas.x + canvas.width + e &&
         r.y + r.height <= canvas.y + canvas.height + e;
}

// Compares position and size, so a rectangle of the right size that has shifted by 0.01 or more
// does not match.
bool Same(const UiRect& a, const UiRect& b) {
  constexpr float e = 0.01f;
  return std::abs(a.x - b.x) < e && std::abs(a.y - b.y) < e && std::abs(a.width - b.width) < e &&
         std::abs(a.height - b.height) < e;
}

std::string Describe(const UiRect& r) {
  return "{" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
         std::to_string(r.height) + "}";
}

// Every scene of the build list, each with every panel it holds, shown or not: a panel that is
// hidden now is what the player sees later on the same screen.
class ScreenShapes : public ::testing::Test {
 protected:
  ScreenShapes() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    PlayerPrefs::SetInt(StoredKeys::Mode, 4);
    GlobalScripts::CurrLevelIndex = 0;
    RegisterScenes(engine, std::make_shared<const GameContent>(Content()));
  }
  ~ScreenShapes() override {
    CanvasSize::ResetForProcessStart();
    PlayerPrefs::Use(nullptr);
  }

  void Open(int index) {
    engine.Boot(index);
    engine.Step(1.0 / 60);
  }
  // The object is borrowed from the engine; the rectangle is a copy, so it keeps its value when
  // the canvas size is reset.
  struct Laid {
    const GameObject* object;
    UiRect rect;
  };
  // Every widget's rectangle on a canvas of the given size, in hierarchy order.
  std::vector<Laid> Layout(float width, float height) {
    CanvasSize::Set(width, height);
    std::vector<Laid> laid;
    engine.ForEachObject([&](GameObject& g) {
      if (const auto* rt = g.GetComponent<RectTransform>()) laid.push_back({&g, rt->CanvasRect()});
      return true;
    });
    CanvasSize::ResetForProcessStart();
    return laid;
  }

  // Declared before the engine and so destroyed after it.
  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
};

TEST_F(ScreenShapes, BackgroundsCoverTheScreenAndNoControlFallsOffIt) {
  const UiRect design{0, 0, kCanvasWidth, kCanvasHeight};
  for (int scene = 0; scene < 5; ++scene) {
    Open(scene);
    // The reference for the whole scene. No frame runs between this and the later layouts, so
    // index i means the same widget in both lists; the size check below guards that pairing.
    const auto designed = Layout(kCanvasWidth, kCanvasHeight);
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::string(kSceneNames[scene]) + " on " + shape.name);
      const UiRect canvas{0, 0, shape.width, shape.height};
      int backgrounds = 0, controls = 0;
      const std::vector<Laid> laid = Layout(shape.width, shape.height);
      ASSERT_EQ(laid.size(), designed.size());
      for (std::size_t i = 0; i < laid.size(); ++i) {
        const GameObject* g = laid[i].object;
        const UiRect& rect = laid[i].rect;
        // Backgrounds are recognised by their designed rectangle, not by name. On the 20:9 shape
        // such a widget must measure 0, 0, 2400, 1080.
        if (Same(designed[i].rect, design)) {
          ++backgrounds;
          EXPECT_TRUE(Same(rect, canvas)) << g->name << " covers only " << Describe(rect);
        }
        if (IsControl(*g) && !Scrolls(*g)) {
          ++controls;
          EXPECT_TRUE(Inside(rect, canvas)) << g->name << " lies at " << Describe(rect);
        }
      }
      // Without these two counts a scene in which nothing was recognised would pass with no check
      // made.
      EXPECT_GT(backgrounds, 0);
      EXPECT_GT(controls, 0);
    }
  }
}

// Where a widget is held: a side of the screen keeps its designed distance to that side; the
// middle keeps its designed distance to the screen's middle.
enum class Hold { Start, Middle, End };

// The scene is the number given to Open. The object is a bare name, or a path with slashes where
// the name alone would be ambiguous, as with the two Titles. The two holds are independent, one
// for each axis.
struct Placement {
  int scene;
  const char* object;
  Hold x, y;
};

// Rows of one scene stand together, because the test boots again whenever the scene number changes
// from one row to the next.
constexpr Placement kPlacements[] = {
    {1, "Canvas/mainMenu/Title", Hold::Middle, Hold::Middle},  // the menu's name stays with its buttons
    {1, "Canvas/modePanel/modes/Title", Hold::Middle, Hold::Start},
    {1, "Play", Hold::Middle, Hold::Middle},
    {1, "FeedbackButton", Hold::Start, Hold::End},
    {1, "MoreAppsButton", Hold::End, Hold::End},
    {1, "MenuCash", Hold::End, Hold::Start},
    {1, "ModeBack", Hold::Start, Hold::End},
    {1, "LaunchMission", Hold::End, Hold::End},
    {1, "Mode2", Hold::Middle, Hold::Middle},
    {1, "LevelsBack", Hold::Start, Hold::End},
    {1, "SettingsCard", Hold::Middle, Hold::Middle},
    {2, "BackButton", Hold::Start, Hold::Start},
    {2, "ShopCash", Hold::End, Hold::Start},
    {2, "GunStrip", Hold::Middle, Hold::End},
    {2, "SelectButton", Hold::Middle, Hold::Middle},
    {3, "HeaderThingsCanvas", Hold::Middle, Hold::Start},
    {3, "PauseBtn", Hold::End, Hold::Start},
    {3, "weaponsButton", Hold::End, Hold::Start},
    {3, "FireButton", Hold::End, Hold::End},
    {3, "MoveButtons", Hold::Start, Hold::End},
    {3, "TutorialPage0", Hold::Start, Hold::Middle},
    {3, "PauseCard", Hold::Middle, Hold::Middle},
    {4, "TrainingHeader", Hold::Middle, Hold::Start},
    {4, "JumpButton", Hold::End, Hold::End},
};

// Gives the signed distance that must not change. With End, a widget at 1700 of length 200 on an
// extent of 1920 has a gap of 20; on an extent of 2400 it must start at 2180 to keep it. With
// Middle, the distance runs from centre to centre and is negative on the near side.
float Gap(Hold hold, float start, float length, float extent) {
  switch (hold) {
    case Hold::Start: return start;
    case Hold::End: return extent - (start + length);
    case Hold::Middle: break;
  }
  return start + length / 2 - extent / 2;
}

TEST_F(ScreenShapes, HeadersAndCornerButtonsFollowTheirEdgesAndTheRestStaysCentred) {
  // No scene has this number, so the first row boots one.
  int opened = -1;
  for (const Placement& p : kPlacements) {
    if (p.scene != opened) Open(opened = p.scene);
    const std::string name = p.object;
    GameObject* g = name.find('/') != std::string::npos ? engine.FindPath(name) : engine.FindAny(name);
    ASSERT_NE(g, nullptr) << p.object;
    const auto* rt = g->GetComponent<RectTransform>();
    // The designed rectangle is read at the default canvas size, and the checks below pair it with
    // kCanvasWidth and kCanvasHeight.
    CanvasSize::ResetForProcessStart();
    const UiRect designed = rt->CanvasRect();
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::string(p.object) + " on " + shape.name);
      CanvasSize::Set(shape.width, shape.height);
      const UiRect r = rt->CanvasRect();
      EXPECT_NEAR(Gap(p.x, r.x, r.width, shape.width), Gap(p.x, designed.x, designed.width, kCanvasWidth), 0.01f);
      EXPECT_NEAR(Gap(p.y, r.y, r.height, shape.height), Gap(p.y, designed.y, designed.height, kCanvasHeight), 0.01f);
      // A widget stretched evenly about its centre would keep a Middle gap, so the size is checked
      // as well.
      EXPECT_FLOAT_EQ(r.width, designed.width);
      EXPECT_FLOAT_EQ(r.height, designed.height);
    }
    CanvasSize::ResetForProcessStart();
  }
}

// The room the ads take on a phone held sideways (UiKit.h): once the menu has put the small
// banner up it stays, so no control of a later screen may lie under its strip; the dialogs that
// show the medium banner, and the ad break, keep its corner free too.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Under(const GameObject& g, const char* panel) {
  for (const GameObject* p = &g; p; p = p->parent())
    if (p->name == panel) return true;
  return false;
}

TEST_F(ScreenShapes, NoControlLiesUnderTheBannersOnAPhoneHeldSideways) {
  int checked = 0;
  for (int scene = 1; scene < 5; ++scene) {
    Open(scene);
    for (const Shape& shape : {kShapes[0], kShapes[1]}) {
      SCOPED_TRACE(std::string(kSceneNames[scene]) + " on " + shape.name);
      const UiRect strip{0, 0, shape.width, UiKit::kTopBannerStrip};
      const UiRect corner{0, shape.height - UiKit::kMediumBannerRoom.y, UiKit::kMediumBannerRoom.x,
                          UiKit::kMediumBannerRoom.y};
      for (const Laid& l : Layout(shape.width, shape.height)) {
        if (!IsControl(*l.object)) continue;
        EXPECT_FALSE(Overlap(l.rect, strip)) << l.object->name << " at " << Describe(l.rect);
        const bool besideMediumBanner =
            Under(*l.object, "successPanel") || Under(*l.object, "failedPanel") || Under(*l.object, "AdBreak");
        if (besideMediumBanner) {
          ++checked;
          EXPECT_FALSE(Overlap(l.rect, corner)) << l.object->name << " at " << Describe(l.rect);
        }
      }
    }
  }
  EXPECT_GT(checked, 10) << "the result dialogs' buttons were looked at";
}

}  // namespace
