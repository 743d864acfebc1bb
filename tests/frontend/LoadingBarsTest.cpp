/*
 * Runs the loading bars frame by frame through the engine and checks what a full bar does: load a
 * scene, release a held one, open a panel or advance the level. Scenes are registered with
 * builders that hand the created bar to a local pointer, so a test must boot before it touches the
 * bar. Durations are real time stepped in frames of 1/60 s, and the first frame run by Boot counts
 * towards them. The builds map shows whether a scene was loaded once, twice or not at all.
 */
#include <functional>
#include <map>
#include <vector>

#include "FrontendFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GlobalScripts.h"
#include "frontend/LvlLoading.h"
#include "frontend/MainLoadingSlider.h"
#include "frontend/PannelLoading.h"
#include "frontend/RadialProgressBar.h"
#include "game/StoredKeys.h"
#include "frontend/homeLoading.h"

namespace {

// Works for any bar type with loading, loadingpercent and time members. What the bar does when
// full, such as sceneName or pannelToOpen, is left to the caller.
template <class Bar>
Bar* AddBar(GameObject* object, int seconds) {
  auto* bar = object->AddComponent<Bar>();
  bar->loading = object->AddChild("loading")->AddComponent<Slider>();
  bar->loadingpercent = object->AddChild("loadingpercent")->AddComponent<Text>();
  bar->time = seconds;
  return bar;
}

// The circle is given no duration here; the tests below rely on its own 10 s.
RadialProgressBar* AddCircle(GameObject* object) {
  auto* circle = object->AddComponent<RadialProgressBar>();
  circle->image = object->AddChild("image")->AddComponent<Image>();
  circle->image->SetFillAmount(0.f);
  circle->loadingpercent = object->AddChild("loadingpercent")->AddComponent<Text>();
  return circle;
}

// Counts how often each scene was built, which is how often it was loaded.
class LoadingBarsTest : public FrontendTest {
 protected:
  // The lambda runs later, on every load of the scene, so it holds name and build by value. The
  // count goes up before build runs, so a builder can tell the first load (1) from a reload (2).
  void Counted(const std::string& name, std::function<void(::Scene&)> build = nullptr) {
    Scene(name, [this, name, build](::Scene& s) {
      ++builds[name];
      if (build) build(s);
    });
  }
  // Reading a name that was never loaded inserts it with 0, so a missing scene simply compares as
  // zero loads.
  std::map<std::string, int> builds;
};

TEST_F(LoadingBarsTest, MainBarCountsUpThenLoadsItsSceneOnceThoughItStaysOnScreen) {
  MainLoadingSlider* bar = nullptr;
  Counted("Start", [&](::Scene& s) {
    bar = AddBar<MainLoadingSlider>(s.CreateRoot("Bar"), 2);
    bar->sceneName = "MainMenu";
  });
  Counted("MainMenu");
  engine.SetBackgroundLoadFrames(20);  // the full bar sits on screen for a while before the switch
  Boot();
  // Keeps the bar alive across the scene switch; the checks after the switch still read it through
  // the raw pointer.
  Object::DontDestroyOnLoad(&bar->gameObject());

  // Boot ran the first frame, so 53 more make 54, and 0.9 s / 2 s = 0.45.
  Frames(53);  // 54 frames of 1/60 s: 0.9 of its 2 s
  EXPECT_EQ(bar->loadingpercent->text, "45%");
  EXPECT_EQ(bar->val, 0);

  // Brings the total to 2.1 s: the bar has been full for about 6 frames, fewer than the 20 the
  // load needs, so the old scene is still up.
  Seconds(1.2);
  EXPECT_EQ(bar->loadingpercent->text, "Done!");
  EXPECT_EQ(bar->loading->value(), 1.f);
  EXPECT_EQ(bar->val, 1);

  // The surviving bar stays full for hundreds of frames here, and a load started again on any of
  // them would raise the count above 1.
  Seconds(10);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(builds["MainMenu"], 1);
  EXPECT_EQ(bar->loadingpercent->text, "Done!");
}

TEST_F(LoadingBarsTest, BarWithNoDurationIsFullOnItsFirstFrame) {
  MainLoadingSlider* bar = nullptr;
  Counted("Start", [&](::Scene& s) {
    bar = AddBar<MainLoadingSlider>(s.CreateRoot("Bar"), 0);
    bar->sceneName = "MainMenu";
  });
  Counted("MainMenu");
  // Boots the engine directly, because the fixture's Boot would step a whole frame and the
  // zero-length first frame would be lost.
  engine.Boot();
  engine.Step(0.0);  // not even a moment passed: no 0 / 0 may reach the bar
  EXPECT_EQ(bar->loading->value(), 1.f);
  EXPECT_EQ(bar->loadingpercent->text, "Done!");
  EXPECT_EQ(bar->val, 1);
  Frames(5);
  EXPECT_EQ(builds["MainMenu"], 1);
}

TEST_F(LoadingBarsTest, HomeBarHoldsItsPreloadedSceneUntilFull) {
  homeLoading* bar = nullptr;
  Counted("MainMenu", [&](::Scene& s) {
    bar = AddBar<homeLoading>(s.CreateRoot("Bar"), 3);
    bar->sceneName = "WeaponSlection";
  });
  Counted("WeaponSlection");
  Boot();
  // The preload has to begin with the bar's first frame, not when the bar is full.
  ASSERT_TRUE(bar->async);
  // With the frame from Boot this is about 2.92 s of the bar's 3 s; the 0.1 s further down carries
  // it past the end.
  Seconds(2.9);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_FLOAT_EQ(bar->async->progress, 0.9f) << "loaded long ago, waiting for the bar";
  EXPECT_FALSE(bar->async->allowSceneActivation);

  Seconds(0.1);
  EXPECT_EQ(ActiveScene(), "WeaponSlection");
  EXPECT_EQ(builds["WeaponSlection"], 1);
}

// A second held load would queue behind the first, which nothing would release any more.
TEST_F(LoadingBarsTest, HomeBarShownTwiceStillLetsItsSceneIn) {
  homeLoading* bar = nullptr;
  Counted("MainMenu", [&](::Scene& s) {
    bar = AddBar<homeLoading>(s.CreateRoot("Bar"), 2);
    bar->sceneName = "WeaponSlection";
  });
  Counted("WeaponSlection");
  Boot();
  // Kept only to compare addresses: showing the bar again must hold on to the operation it started
  // first.
  const AsyncOperation* first = bar->async.get();
  Seconds(1);
  bar->gameObject().SetActive(false);
  bar->gameObject().SetActive(true);
  EXPECT_EQ(bar->async.get(), first);
  // Shorter than the bar's 2 s, so the scene can arrive in time only if the fill from before the
  // hiding is kept.
  Seconds(1.5);
  EXPECT_EQ(ActiveScene(), "WeaponSlection");
  EXPECT_EQ(builds["WeaponSlection"], 1);
}

TEST_F(LoadingBarsTest, PanelBarOpensItsPanelHidesAndStartsEmptyNextTime) {
  PannelLoading* bar = nullptr;
  GameObject* next = nullptr;
  Counted("MainMenu", [&](::Scene& s) {
    bar = AddBar<PannelLoading>(s.CreateRoot("Bar"), 2);
    next = s.CreateRoot("levelPanel");
    next->SetActive(false);
    // The panel starts hidden, so finding it active later proves that the bar opened it.
    bar->pannelToOpen = next;
  });
  Boot();
  std::vector<std::string> texts;
  for (int round = 0; round < 2; ++round) {
    // The time limit ends the loop if the bar never hides itself, so a failure shows up as a
    // failed check instead of a hang.
    while (bar->gameObject().activeSelf() && Time::unscaledTime < 10) {
      // Collects the text before every step, so the check after the rounds can tell that "Done!"
      // never showed on this bar.
      texts.push_back(bar->loadingpercent->text);
      engine.Step(kFrame);
    }
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->loading->value(), 0.f);

    // Shows the bar again within the same round; the next round then only runs out the last
    // moments of this second fill.
    next->SetActive(false);
    bar->gameObject().SetActive(true);
    const double shownAt = Time::unscaledTime;
    engine.Step(kFrame);
    // One frame is 1/60 s of 2 s, or 0.83%, which rounds to 1%. Any fill left over from the
    // previous showing would read higher.
    EXPECT_EQ(bar->loadingpercent->text, "1%") << "round " << round;
    // Adds up to about 1.92 s since the bar was shown, just short of its 2 s, so the panel must
    // still be closed.
    Seconds(1.9);
    EXPECT_FALSE(next->activeSelf()) << "opened after " << Time::unscaledTime - shownAt << " s";
  }
  for (const std::string& t : texts) EXPECT_NE(t, "Done!");
  EXPECT_EQ(ActiveScene(), "MainMenu");
}

// One level change: the mode and level index before the bar runs, and the index expected once it
// is full.
struct WrapCase {
  int mode;
  int index;
  int next;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WrapCase.
void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << "mode " << c.mode << " index " << c.index;
}

class LevelBarTest : public LoadingBarsTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LevelBarTest, MovesToTheNextLevelAndReloadsTheMission) {
  const WrapCase c = GetParam();
  PlayerPrefs::SetInt(StoredKeys::Mode, c.mode);
  GlobalScripts::CurrLevelIndex = c.index;
  // The second index goes from 7 to 8 in every case, even where the first one wraps to 0.
  GlobalScripts::CurrLevelIndex1 = 7;
  LvlLoading* bar = nullptr;
  Counted("GamePlay", [&](::Scene& s) {
    GameObject* panel = s.CreateRoot("nextLevel");
    // Runs again on the reload, so from then on bar points at the new scene's component.
    bar = AddBar<LvlLoading>(panel, 1);
    panel->SetActive(builds["GamePlay"] == 1);  // the reloaded mission starts without its dialog
  });
  Boot();
  Time::timeScale = 0.f;  // a won mission stands still behind its dialog
  // Seconds counts unscaled time, so it ends even with the game stopped. With the frame from Boot
  // this is about 0.97 s of the bar's 1 s, too early for the index to move.
  Seconds(0.95);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, c.index);
  Seconds(0.1);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, c.next);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex1, 8);
  EXPECT_FALSE(bar->gameObject().activeSelf());

  Frames(5);
  EXPECT_EQ(ActiveScene(), "GamePlay");
  EXPECT_EQ(builds["GamePlay"], 2);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, c.next) << "advanced once, not again on reload";
}

// Mode 1 wraps after index 23, modes 2 and 3 after 8, mode 4 after 43. The cases {1, 22} and {4,
// 5} lie below their wrap and just step on by one.
INSTANTIATE_TEST_SUITE_P(Wrap, LevelBarTest,
                         ::testing::Values(WrapCase{2, 8, 0}, WrapCase{4, 43, 0},
                                           WrapCase{1, 22, 23}, WrapCase{1, 23, 0},
                                           WrapCase{3, 8, 0}, WrapCase{4, 5, 6}));

TEST_F(LoadingBarsTest, CircleAllButStopsTheGameAndLetsTheMissionInWhenFull) {
  RadialProgressBar* circle = nullptr;
  Counted("WeaponSlection", [&](::Scene& s) { circle = AddCircle(s.CreateRoot("Circle")); });
  Counted("GamePlay");
  Boot();
  // Slowed to a crawl rather than set to zero; the circle has to do this by its first frame.
  EXPECT_EQ(Time::timeScale, 0.0001f);
  Frames(299);  // 300 frames: half of its 10 s
  EXPECT_EQ(circle->loadingpercent->text, "50%");
  // From 5 s to 9.8 s: the mission is still held back, and the last 0.2 s below complete the 10 s.
  Seconds(4.8);
  EXPECT_EQ(ActiveScene(), "WeaponSlection");
  EXPECT_FALSE(circle->async->allowSceneActivation);

  Seconds(0.2);
  EXPECT_EQ(ActiveScene(), "GamePlay");
  EXPECT_EQ(builds["GamePlay"], 1);
  EXPECT_EQ(Time::timeScale, 0.0001f) << "the mission sets its own speed";
}

// Every bar on a stopped game: it fills in its real-time duration, whatever the game speed.
struct StoppedGameCase {
  // Also becomes the name of the test instance, so it must be unique and made of letters, digits
  // or underscores.
  const char* what;
  // Has to match the duration the builder gives its bar: 4 for the bars with a time field, 10 for
  // the circle.
  double seconds;
  // Builds the bar into the scene and answers whether it has finished.
  std::function<std::function<bool()>(::Scene&)> build;
};

void PrintTo(const StoppedGameCase& c, std::ostream* os) {
  *os << c.what;
}

class StoppedGameTest : public LoadingBarsTest,
                        public ::testing::WithParamInterface<StoppedGameCase> {};

TEST_P(StoppedGameTest, BarFillsInRealTime) {
  const StoppedGameCase& c = GetParam();
  // Filled in by the scene's builder during Boot; calling it any earlier would throw
  // std::bad_function_call.
  std::function<bool()> finished;
  Counted("Here", [&](::Scene& s) { finished = c.build(s); });
  Counted("There");
  Counted("GamePlay");
  engine.SetBackgroundLoadFrames(100000);  // the scene behind stays, so the bars can be watched
  Boot();
  Time::timeScale = 0.f;
  const double gameTime = Time::time;
  // For a 4 s bar this is 3.8 s plus the frame from Boot, still short of full; the remaining 5%
  // then completes it.
  Seconds(c.seconds * 0.95);
  EXPECT_FALSE(finished()) << c.what;
  Seconds(c.seconds * 0.05);
  EXPECT_TRUE(finished()) << c.what;
  EXPECT_EQ(Time::time, gameTime) << "the game was not stopped";
}

INSTANTIATE_TEST_SUITE_P(
    Bars, StoppedGameTest,
    ::testing::Values(StoppedGameCase{"MainLoadingSlider", 4,
                                      [](::Scene& s) -> std::function<bool()> {
                                        // The returned check keeps this raw pointer, which stays
                                        // valid because the very slow background load leaves the
                                        // scene in place.
                                        auto* bar =
                                            AddBar<MainLoadingSlider>(s.CreateRoot("Bar"), 4);
                                        bar->sceneName = "There";
                                        return [bar] { return bar->val == 1; };
                                      }},
                      StoppedGameCase{"homeLoading", 4,
                                      [](::Scene& s) -> std::function<bool()> {
                                        auto* bar = AddBar<homeLoading>(s.CreateRoot("Bar"), 4);
                                        bar->sceneName = "There";
                                        return [bar] {
                                          // Releasing the held scene is this bar's last act; the
                                          // scene itself cannot appear within the test.
                                          return bar->async && bar->async->allowSceneActivation;
                                        };
                                      }},
                      StoppedGameCase{"PannelLoading", 4,
                                      [](::Scene& s) -> std::function<bool()> {
                                        auto* bar = AddBar<PannelLoading>(s.CreateRoot("Bar"), 4);
                                        bar->pannelToOpen = s.CreateRoot("Next");
                                        bar->pannelToOpen->SetActive(false);
                                        return [bar] { return bar->pannelToOpen->activeSelf(); };
                                      }},
                      StoppedGameCase{"LvlLoading", 4,
                                      [](::Scene& s) -> std::function<bool()> {
                                        auto* bar = AddBar<LvlLoading>(s.CreateRoot("Bar"), 4);
                                        return [bar] { return !bar->gameObject().activeSelf(); };
                                      }},
                      StoppedGameCase{"RadialProgressBar", 10,
                                      [](::Scene& s) -> std::function<bool()> {
                                        auto* circle = AddCircle(s.CreateRoot("Circle"));
                                        return [circle] {
                                          return circle->loadingpercent->text == "Done!";
                                        };
                                      }}),
    [](const auto& info) { return std::string(info.param.what); });

// None of the bars has a slider, text, image, scene name or panel here. Twelve seconds outlast
// even the circle's 10 s, so both the filling and whatever follows it are covered.
TEST_F(LoadingBarsTest, BarsWithNothingWiredRunQuietly) {
  Counted("Here", [](::Scene& s) {
    s.CreateRoot("MainLoadingSlider")->AddComponent<MainLoadingSlider>();
    s.CreateRoot("homeLoading")->AddComponent<homeLoading>();
    s.CreateRoot("PannelLoading")->AddComponent<PannelLoading>();
    s.CreateRoot("LvlLoading")->AddComponent<LvlLoading>();
    s.CreateRoot("RadialProgressBar")->AddComponent<RadialProgressBar>();
  });
  Boot();
  Seconds(12);
  EXPECT_EQ(ActiveScene(), "Here");
}

}  // namespace
