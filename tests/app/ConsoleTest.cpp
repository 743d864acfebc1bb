/*
 * Sends one-line JSON requests to a Console wrapped around a headless Game and checks the JSON
 * object each one answers. The fixture builds a new game and console for every test, over a data
 * folder of the test's own. Scene objects exist only once a frame has run, so tests that need one
 * step or wait first. Some tests plant a component of their own in the active scene, call it by
 * name through the console and read the effect directly. Others play through the real menus by
 * clicking and waiting, so they depend on the order and length of those waits.
 */
#include "app/automation/Console.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TempFolder.h"
#include "app/Game.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateRegistry.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"

using nlohmann::json;

namespace {

// A target for the call op that offers one operation of each shape used here: an int argument, a
// float argument and none. The constructor registers them under the names that requests use.
class Counter : public Component {
 public:
  Counter() {
    Expose("Add", &Counter::Add);
    Expose("Scale", &Counter::Scale);
    Expose("Reset", &Counter::Reset);
  }
  void Add(int n) { total += n; }
  // The product is formed in float and the cast drops its fraction, towards zero.
  void Scale(float f) { total = static_cast<int>(static_cast<float>(total) * f); }
  void Reset() { total = 0; }
  int total = 0;
};

// Headless is what the screenshot and render.stats refusals further down depend on; a game with a
// window would not give those answers.
std::unique_ptr<Game> MakeGame(const std::filesystem::path& dataDir) {
  Options o;
  o.dataDir = dataDir;
  o.headless = o.automation = true;
  return std::make_unique<Game>(o);
}

class ConsoleTest : public ::testing::Test {
 protected:
  // Well-formed requests are built as json and serialized here. The string overload sends its text
  // untouched, which is the only way to send a line that does not parse.
  json Ask(const json& request) { return console.Handle(request.dump()); }
  json Ask(const std::string& line) { return console.Handle(line); }

  // The order matters: members are built from the top and destroyed from the bottom, so the folder
  // exists before the game is given its path, and the game outlives the console that was built on
  // it.
  TempFolder folder;
  std::unique_ptr<Game> game = MakeGame(folder.path());
  Console console{*game};
};

TEST_F(ConsoleTest, StepCreatesTheStartSceneOnTheFirstFrame) {
  EXPECT_EQ(Ask(json{{"op", "scene"}}), (json{{"ok", true}, {"name", "Start"}, {"index", 0}}));
  // The scene op already names Start before any frame has run, but its objects are not there yet;
  // the step below creates them.
  EXPECT_EQ(Ask(json{{"op", "find"}, {"name", "Ani"}})["found"], false);
  json a = Ask(json{{"op", "step"}});
  EXPECT_EQ(a["frame"], 1);
  EXPECT_EQ(a["scene"], "Start");
  json f = Ask(json{{"op", "find"}, {"name", "Ani"}});
  EXPECT_EQ(f["found"], true);
  EXPECT_EQ(f["activeInHierarchy"], true);
  EXPECT_EQ(f["position"], json::array({0.0, 0.0, 0.0}));
}

TEST_F(ConsoleTest, WaitStepsWholeFramesUntilTheRealTimeHasPassed) {
  json a = Ask(json{{"op", "wait"}, {"seconds", 0.5}, {"dt", 0.1}});
  EXPECT_EQ(a["frame"], 5);
  // A wait never stops in the middle of a frame: 0.25 s at 0.1 s a frame is 2.5 frames, so 3 run,
  // and the count goes from 5 to 8.
  a = Ask(json{{"op", "wait"}, {"seconds", 0.25}, {"dt", 0.1}});
  EXPECT_EQ(a["frame"], 8);
  // Eight frames of 0.1 s. The sum is compared with a tolerance because 0.1 has no exact binary
  // form.
  EXPECT_NEAR(a["unscaledTime"].get<double>(), 0.8, 1e-9);
}

TEST_F(ConsoleTest, CallReachesANamedOperationWithItsArgument) {
  Ask(json{{"op", "step"}});
  // The pointer is kept so that the total can be read from the component itself and not through
  // the console.
  auto* counter = game->engine().activeScene()->CreateRoot("Counter")->AddComponent<Counter>();
  EXPECT_EQ(Ask(json{{"op", "call"}, {"component", "Counter"}, {"method", "Add"}, {"arg", 5}})["ok"], true);
  EXPECT_EQ(Ask(json{{"op", "call"}, {"component", "Counter"}, {"method", "Scale"}, {"arg", 3}})["ok"], true)
      << "an int is taken where a float is wanted";
  // Add took 0 to 5 and Scale by 3 took it to 15, so both calls reached this same instance.
  EXPECT_EQ(counter->total, 15);
  EXPECT_EQ(Ask(json{{"op", "call"}, {"component", "Counter"}, {"method", "Reset"}})["ok"], true);
  EXPECT_EQ(counter->total, 0);
}

TEST_F(ConsoleTest, PrefsGoThroughTheStoreAndClearMakesAFreshInstall) {
  EXPECT_EQ(Ask(json{{"op", "prefs.set"}, {"key", "LevelScore"}, {"int", 100}})["ok"], true);
  // 0.75 is exact in binary, so it comes back equal whether it is held as a float or a double, and
  // the plain comparison below holds.
  EXPECT_EQ(Ask(json{{"op", "prefs.set"}, {"key", "Sensitivity"}, {"float", 0.75}})["ok"], true);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelScore"), 100);
  EXPECT_EQ(Ask(json{{"op", "prefs.get"}, {"key", "LevelScore"}}), (json{{"ok", true}, {"value", 100}, {"exists", true}}));
  // The type has to be given for a float; the requests without one read an int.
  EXPECT_EQ(Ask(json{{"op", "prefs.get"}, {"key", "Sensitivity"}, {"type", "float"}})["value"], 0.75);
  // An absent key is not an error: it answers ok with 0, and only the exists field tells it from a
  // stored 0.
  EXPECT_EQ(Ask(json{{"op", "prefs.get"}, {"key", "Nothing"}}), (json{{"ok", true}, {"value", 0}, {"exists", false}}));
  EXPECT_EQ(Ask(json{{"op", "prefs.clear"}})["ok"], true);
  EXPECT_FALSE(PlayerPrefs::HasKey("LevelScore"));
}

TEST_F(ConsoleTest, StateLogAndDevice) {
  int level = 3;
  // The registry is given the variable's address, so state.set is expected to change the local
  // itself, which is checked below.
  StateRegistry::RegisterInt("GlobalScripts.CurrLevelIndex", &level);
  EXPECT_EQ(Ask(json{{"op", "state.get"}, {"name", "GlobalScripts.CurrLevelIndex"}})["value"], 3);
  EXPECT_EQ(Ask(json{{"op", "state.set"}, {"name", "GlobalScripts.CurrLevelIndex"}, {"value", 7}})["ok"], true);
  EXPECT_EQ(level, 7);
  EXPECT_EQ(Ask(json{{"op", "state.set"}, {"name", "GlobalScripts.CurrLevelIndex"}, {"value", "x"}})["error"],
            "expected an integer");

  // Lines logged before this point are left out by asking from the current count. The answer's
  // next field is the count to pass as since in a following request, here one higher for the one
  // new line.
  const std::size_t before = Logging::LineCount();
  Logging::Log("GG >> hello");
  json log = Ask(json{{"op", "log"}, {"since", before}});
  EXPECT_EQ(log["lines"], json::array({"GG >> hello"}));
  EXPECT_EQ(log["next"], before + 1);

  // The offset is taken off to reach UTC: 11:30 at +02:00 is 09:30Z.
  EXPECT_EQ(Ask(json{{"op", "device"}, {"reachable", false}, {"memoryMB", 1024}, {"utcNow", "2027-01-04T11:30:00+02:00"}}),
            (json{{"ok", true},
                  {"reachable", false},
                  {"memoryMB", 1024},
                  {"now", "2027-01-04T09:30:00+00:00"},  // a test device's zone is UTC
                  {"lastOpenedUrl", nullptr},
                  {"utcNow", "2027-01-04T09:30:00Z"},
                  {"now", "2027-01-04T09:30:00+00:00"}}));
  // In turn: a utcNow without a zone, a day the calendar does not have, and text that is no date
  // at all.
  for (const char* bad : {"2027-01-04T09:30:00", "2027-02-30T09:30:00Z", "tomorrow"})
    EXPECT_EQ(Ask(json{{"op", "device"}, {"utcNow", bad}})["ok"], false) << bad;

  // The local clock: with a zone it becomes the phone's; without one it is read in the phone's.
  struct Local {
    const char* set;
    const char* now;
    const char* utcNow;
  };
  // The rows share one device, so their order counts. The first sets the zone to +01:00, in which
  // the second, having no zone, is read: 20:00 becomes 19:00Z. In the third, 20:00 at -05:30 is
  // 25:30 in UTC, which is 01:30 on the next day.
  for (const Local& c : {Local{"2027-01-08T09:30:00+01:00", "2027-01-08T09:30:00+01:00", "2027-01-08T08:30:00Z"},
                         Local{"2027-01-08T20:00:00", "2027-01-08T20:00:00+01:00", "2027-01-08T19:00:00Z"},
                         Local{"2027-01-08T20:00:00-05:30", "2027-01-08T20:00:00-05:30", "2027-01-09T01:30:00Z"}}) {
    const json a = Ask(json{{"op", "device"}, {"now", c.set}});
    EXPECT_EQ(a["now"], c.now) << c.set;
    EXPECT_EQ(a["utcNow"], c.utcNow) << c.set;
  }
  EXPECT_EQ(Ask(json{{"op", "device"}, {"now", "Friday"}})["ok"], false);
  EXPECT_EQ(Ask(json{{"op", "device"}, {"now", "2027-01-08T09:30:00"}, {"utcNow", "2027-01-08T09:30:00Z"}})["ok"], false)
      << "one clock, set one way at a time";
}

// A quit that comes from game code inside a call still gets its answer: the reply carries a
// quitting field beside ok, and the console's own flag is set as it is by the quit op.
TEST_F(ConsoleTest, TheGameQuittingDuringARequestIsReportedAndEndsTheSession) {
  class Quitter : public Component {
   public:
    Quitter() { Expose("Yes", &Quitter::Yes); }
    void Yes() { Application::Quit(); }
  };
  Ask(json{{"op", "step"}});
  game->engine().activeScene()->CreateRoot("ExitDialog")->AddComponent<Quitter>();
  // The id is the caller's own tag and comes back unchanged in the answer; requests without one
  // get none.
  json a = Ask(json{{"op", "call"}, {"component", "Quitter"}, {"method", "Yes"}, {"id", 9}});
  EXPECT_EQ(a, (json{{"ok", true}, {"quitting", true}, {"id", 9}}));
  EXPECT_TRUE(console.quitting());
}

// What no handler planned for still gets an answer, and the console goes on.
TEST_F(ConsoleTest, AnExceptionOfAnyTypeFromARequestIsAnsweredAndTheConsoleGoesOn) {
  // One operation throws a std::exception, whose what() text ends up in the error, and the other
  // throws an int, which a handler for std::exception would not catch.
  class Thrower : public Component {
   public:
    Thrower() {
      Expose("Standard", &Thrower::Standard);
      Expose("Other", &Thrower::Other);
    }
    void Standard() { throw std::runtime_error("the dialog is gone"); }
    void Other() { throw 7; }
  };
  Ask(json{{"op", "step"}});
  game->engine().activeScene()->CreateRoot("Dialog")->AddComponent<Thrower>();
  EXPECT_EQ(Ask(json{{"op", "call"}, {"component", "Thrower"}, {"method", "Standard"}, {"id", "a"}}),
            (json{{"ok", false}, {"error", "the request failed: the dialog is gone"}, {"id", "a"}}));
  EXPECT_EQ(Ask(json{{"op", "call"}, {"component", "Thrower"}, {"method", "Other"}}),
            (json{{"ok", false}, {"error", "the request failed with an error that gives no reason"}}));
  EXPECT_EQ(Ask(json{{"op", "scene"}})["ok"], true);
}

TEST_F(ConsoleTest, QuitEndsTheSession) {
  EXPECT_FALSE(console.quitting());
  EXPECT_EQ(Ask(json{{"op", "quit"}})["ok"], true);
  EXPECT_TRUE(console.quitting());
}

// A raw request line and the exact error text it must get.
struct Refused {
  const char* line;
  const char* error;
};

class ConsoleRefusalTest : public ConsoleTest, public ::testing::WithParamInterface<Refused> {};

// The step comes first so that the start scene's objects exist; otherwise the cases on Ani would
// stop at the missing object and never reach the button check.
TEST_P(ConsoleRefusalTest, BadRequestsAreAnsweredAndTheConsoleGoesOn) {
  Ask(json{{"op", "step"}});
  // The explicit std::string is needed: a bare const char* converts equally well to json, and the
  // call would be ambiguous.
  json a = Ask(std::string(GetParam().line));
  EXPECT_EQ(a["ok"], false) << GetParam().line;
  EXPECT_EQ(a["error"], GetParam().error) << GetParam().line;
  EXPECT_EQ(Ask(json{{"op", "scene"}})["ok"], true);
}

// Cases are named by position, case0 onwards, so a row put in the middle renames all that follow.
// The value 4294967296 is 2 to the 32nd, one more than even an unsigned 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleRefusalTest,
    ::testing::Values(
        Refused{"{not json", "the line is not a JSON object"},
        Refused{"[1,2]", "the line is not a JSON object"},
        Refused{R"({"frames":3})", "missing field 'op'"},
        Refused{R"({"op":7})", "field 'op' must be a string"},
        Refused{R"({"op":"fly"})", "unknown op 'fly'"},
        Refused{R"({"op":"step","frames":"two"})", "field 'frames' must be a whole number"},
        Refused{R"({"op":"step","dt":0})", "field 'dt' must be above 0 and at most 10 seconds"},
        Refused{R"({"op":"wait"})", "missing field 'seconds'"},
        Refused{R"({"op":"click","name":"Nobody"})", "no object named 'Nobody'"},
        Refused{R"({"op":"click","name":"Ani"})", "'Ani' has no button"},
        Refused{R"({"op":"toggle","name":"Ani"})", "missing field 'isOn'"},
        Refused{R"({"op":"call","component":"MainMenu","method":"Play"})", "no live component of type 'MainMenu'"},
        Refused{R"({"op":"prefs.set","key":"a"})", "give exactly one of the fields 'int' and 'float'"},
        Refused{R"({"op":"prefs.set","key":"a","int":1.5})", "field 'int' must be a whole number"},
        Refused{R"({"op":"prefs.set","key":"a","int":4294967296})", "field 'int' does not fit a 32-bit integer"},
        Refused{R"({"op":"prefs.get","key":"a","type":"string"})", "field 'type' must be \"int\" or \"float\""},
        Refused{R"({"op":"state.get","name":"Nobody.knows"})", "there is no state named Nobody.knows"},
        Refused{R"({"op":"log","since":-1})", "field 'since' must not be negative"},
        Refused{R"({"op":"app.pause"})", "missing field 'paused'"},
        // Headless, no frame is drawn: counting the 3D pass would be a guess.
        Refused{R"({"op":"render.stats"})",
                "this run draws nothing; start it without --headless to count what the 3D pass draws"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace

namespace {

TEST_F(ConsoleTest, AHeadlessRunRefusesScreenshotsAndSaysWhy) {
  const json a = Ask(json{{"op", "screenshot"}, {"file", "/tmp/never.png"}});
  EXPECT_EQ(a["ok"], false);
  // Only a part of the wording is matched, and the whole answer is printed if it is absent.
  EXPECT_NE(a["error"].get<std::string>().find("no window"), std::string::npos) << a.dump();
  EXPECT_EQ(Ask(json{{"op", "screenshot"}})["ok"], false) << "the file is required";
}

}  // namespace

namespace {

// The real menus, reached as a new player reaches them. While a loading screen is up the back
// buttons under it are still active and interactable, so only the cover can stop a click.
TEST_F(ConsoleTest, ABackButtonUnderALoadingScreenCannotBeClicked) {
  const auto click = [&](const std::string& name) { return Ask(json{{"op", "click"}, {"name", name}}); };
  const auto wait = [&](double seconds) { return Ask(json{{"op", "wait"}, {"seconds", seconds}})["scene"]; };
  // Reads the error only after a refusal, because indexing a const json by an absent key is
  // undefined. An accepted click yields its answer as text, so the comparison fails readably.
  const auto refusal = [&](const std::string& name) {
    const json a = click(name);
    return a["ok"] == false ? a["error"].get<std::string>() : "accepted: " + a.dump();
  };

  wait(3.05);
  ASSERT_EQ(click("Agree")["ok"], true);
  ASSERT_EQ(wait(3.2), "MainMenu");
  for (const char* button : {"Play", "Mode4", "LaunchMission"}) ASSERT_EQ(click(button)["ok"], true) << button;
  Ask(json{{"op", "step"}, {"frames", 2}});
  ASSERT_EQ(click("Mode4Level0")["ok"], true);
  // The cover is asserted to be up before each refusal is checked, so a click refused for another
  // reason is not taken for this one. This object is 'loading'; the shop's later one is 'Loading',
  // and the names differ only in case.
  ASSERT_EQ(Ask(json{{"op", "find"}, {"name", "loading"}})["activeInHierarchy"], true);
  EXPECT_EQ(refusal("LevelsBack"), "'LevelsBack' is covered by 'loading'");

  ASSERT_EQ(wait(2.2), "WeaponSlection");
  Ask(json{{"op", "step"}});
  ASSERT_EQ(click("SelectButton")["ok"], true);
  ASSERT_EQ(Ask(json{{"op", "find"}, {"name", "AdBreak"}})["activeInHierarchy"], true);
  EXPECT_EQ(refusal("BackButton"), "'BackButton' is covered by 'AdBreak'");
  // The break's interstitial, over everything until it is closed.
  wait(2.1);
  EXPECT_EQ(refusal("BackButton"), "'BackButton' is covered by 'full-screen ad'");
  Ask(json{{"op", "ads.close"}});
  wait(3.9);
  ASSERT_EQ(Ask(json{{"op", "find"}, {"name", "Loading"}})["activeInHierarchy"], true);
  EXPECT_EQ(refusal("BackButton"), "'BackButton' is covered by 'Loading'");
  EXPECT_EQ(Ask(json{{"op", "step"}})["scene"], "WeaponSlection") << "the refused click must not have left the shop";
}

}  // namespace

namespace {

// A banner on screen takes the presses that land on it, as it does a player's: the medium
// banner in the bottom-left corner covers the feedback button there, and nothing else.
TEST_F(ConsoleTest, AShownBannerTakesThePressesOnItsRectangle) {
  const auto click = [&](const std::string& name) { return Ask(json{{"op", "click"}, {"name", name}}); };
  // Set before the first frame. With it the run reaches MainMenu by waiting alone, without the
  // Agree click of the test above.
  Ask(json{{"op", "prefs.set"}, {"key", "PP"}, {"int", 1}});
  Ask(json{{"op", "step"}});
  ASSERT_EQ(Ask(json{{"op", "wait"}, {"seconds", 6.5}})["scene"], "MainMenu");
  ASSERT_EQ(Ask(json{{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", "ShowMediumBanner"}, {"arg", 4}})["ok"],
            true);
  Ask(json{{"op", "step"}});
  bool shown = false;
  const json screen = Ask(json{{"op", "ads.showing"}});  // kept: its banners are walked below
  for (const json& b : screen["banners"]) shown = shown || (b["size"] == "mediumRectangle" && b["visible"] == true);
  ASSERT_TRUE(shown) << screen.dump();

  const json refused = click("FeedbackButton");
  EXPECT_EQ(refused["ok"], false);
  // The default keeps an accepted click, which has no error field, from throwing here; it fails
  // the comparison.
  EXPECT_EQ(refused.value("error", ""), "'FeedbackButton' is covered by 'banner ad'");
  EXPECT_EQ(click("SettingsButton")["ok"], true) << "clear of the banner";

  Ask(json{{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", "HideMediumBannerEvent"}});
  Ask(json{{"op", "step"}});
  // The settings were opened by the click made while the banner was up, and are closed before the
  // feedback button is tried again.
  EXPECT_EQ(click("SettingClose")["ok"], true);
  EXPECT_EQ(click("FeedbackButton")["ok"], true) << "the banner is gone";
}

}  // namespace
