/*
 * Pins down, in exact frame numbers, when delayed calls, coroutine waits and background scene
 * loads come due. The fixtures boot a small scene and run one frame, so their tests begin at frame
 * 1 with the scaled clock at 1/60 s; one second at full speed is then 60 frames, and work asked
 * for at once with a one-second delay lands on frame 61. Components write to the shared journal,
 * often with the frame number after an '@', and the tests compare those lines. Time::timeScale
 * slows or freezes the scaled clock, while real waits and background loads go on regardless.
 * Nothing advances between calls to Frames, so the order of requests, speed changes and Frames
 * calls is part of each expectation.
 */
#include <optional>

#include "EngineFixture.h"
#include "engine/core/SceneManager.h"

namespace {

using Strings = std::vector<std::string>;

class TimingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.AddScene("Start", [this](Scene& s) { recorder = s.CreateRoot("R")->AddComponent<Recorder>(&journal); });
    engine.Boot();
    Frames(1);  // frame 1: the scene is live
    // Drops the start-up lines so that a test sees only what it causes itself.
    journal.clear();
  }
  // Frame on which the first "R.Ping" was written, if any.
  std::optional<long long> PingFrame() const {
    // The prefix "R.Ping@" is seven characters long, so substr(7) leaves the frame number:
    // "R.Ping@61" gives 61. Only the first match counts, so a test that asks twice must clear the
    // journal in between.
    for (const auto& j : journal)
      if (j.rfind("R.Ping@", 0) == 0) return std::stoll(j.substr(7));
    return std::nullopt;
  }
  Recorder* recorder = nullptr;
};

struct DelayCase {
  const char* what;
  float delay;
  std::vector<std::pair<int, float>> phases;  // frames to run at a game-speed factor
  // An empty value means the call must not fire during any of the phases.
  std::optional<long long> firesOnFrame;
};

// Joins the booted scene of TimingTest with a table row, so each row runs on a freshly set up
// engine.
class DelayedCallTest : public TimingTest, public ::testing::WithParamInterface<DelayCase> {};

// The due time is the scaled time at the request plus the delay, and each phase moves the clock by
// frames × scale / 60. For "frozen, then resumed", frames 2–31 give half a second, frames 32–331
// give nothing, and the other 30 steps end on frame 361. At half speed the 60 steps' worth of time
// takes 120 frames, hence 121. At a factor of 0.0001, 600 frames add only 0.001 s, far short of
// the delay.
TEST_P(DelayedCallTest, FiresOnTheFrameItsScaledTimeIsReached) {
  const DelayCase& c = GetParam();
  recorder->Invoke("Ping", c.delay);  // asked at frame 1, scaled time 1/60
  for (auto [frames, scale] : c.phases) {
    Time::timeScale = scale;
    Frames(frames);
  }
  EXPECT_EQ(PingFrame(), c.firesOnFrame) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelayedCallTest,
    ::testing::Values(
        DelayCase{"one second at full speed", 1.f, {{100, 1.f}}, 61},
        DelayCase{"three seconds at full speed", 3.f, {{200, 1.f}}, 181},
        DelayCase{"zero delay waits for the next frame", 0.f, {{3, 1.f}}, 2},
        DelayCase{"never while frozen", 0.f, {{600, 0.f}}, std::nullopt},
        DelayCase{"frozen, then resumed", 1.f, {{30, 1.f}, {300, 0.f}, {40, 1.f}}, 361},
        DelayCase{"half speed takes twice as many frames", 1.f, {{200, 0.5f}}, 121},
        DelayCase{"near-frozen factor of the loading circle", 1.f, {{600, 0.0001f}}, std::nullopt}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(TimingTest, DelayedCallFiresOnAnInactiveObjectButNotAfterDestruction) {
  recorder->Invoke("Ping", 0.5f);
  recorder->gameObject().SetActive(false);
  // Half a second is 30 frames, so the call is due on frame 31; running 31 frames reaches frame 32
  // and leaves one to spare.
  Frames(31);
  EXPECT_TRUE(PingFrame().has_value());

  journal.clear();
  recorder->gameObject().SetActive(true);
  recorder->Invoke("Ping", 0.5f);
  // Proves the call was really pending before the destroy, so the missing Ping below is due to the
  // destruction and not to a refused request.
  EXPECT_TRUE(recorder->IsInvoking("Ping"));
  Object::Destroy(&recorder->gameObject());
  Frames(60);
  EXPECT_FALSE(PingFrame().has_value());
}

// Both schedulers go by due times alone: a call and a wait that fall due in the frame whose Update
// freezes the game still run in that frame; while the game stays frozen nothing more falls due.
TEST_F(TimingTest, ADueCallFiresInTheFrameWhoseUpdateFreezesTheGame) {
  class Freezer : public Component {
   public:
    explicit Freezer(std::vector<std::string>* out) : out_(out) {}
    void Update() override {
      // Time at frame 61 is a sum of 61 steps of 1/60, which may round to just under the limit.
      // Without the 1e-9 slack the freeze could slip to a later frame, and the due call would no
      // longer share its frame with the freeze.
      if (Time::time >= 1.0 + 1.0 / 60 - 1e-9) Time::timeScale = 0;
    }
    Routine Wait() {
      co_await WaitForSeconds{1.f};
      out_->push_back("waited@" + std::to_string(Time::frameCount));
    }
    std::vector<std::string>* out_;
  };
  auto* freezer = recorder->gameObject().AddComponent<Freezer>(&journal);
  recorder->Invoke("Ping", 1.f);  // asked at frame 1: due at frame 61
  freezer->StartCoroutine(freezer->Wait());
  Frames(60);
  EXPECT_FLOAT_EQ(Time::timeScale, 0.f);
  EXPECT_EQ(PingFrame(), 61);
  EXPECT_EQ(Only("waited@"), (Strings{"waited@61"}));
  journal.clear();
  // Asked at frame 61 with the clock standing still. The due time counts as reached only once
  // scaled time has moved past the request, so the call waits out frames 62–661.
  recorder->Invoke("Ping", 0.f);
  Frames(600);
  EXPECT_FALSE(PingFrame().has_value()) << "no scaled time passes while frozen, not even for no delay";
  Time::timeScale = 1;
  // Frame 662 is the first in which the scaled clock moves again. Freezer's Update sets the factor
  // back to 0 in this same frame, as the time is still past its limit, and the call fires
  // nonetheless.
  Frames(1);
  EXPECT_EQ(PingFrame(), 662);
}

// A refused name must leave nothing pending, so IsInvoking is checked as well as the log.
TEST_F(TimingTest, UnknownOperationIsLoggedNotScheduled) {
  recorder->Invoke("Nope", 0.1f);
  EXPECT_FALSE(recorder->IsInvoking("Nope"));
  EXPECT_TRUE(Logging::Contains("Trying to Invoke method: Recorder.Nope couldn't be called."));
}

TEST_F(TimingTest, CancelInvokeDropsPendingCalls) {
  recorder->Invoke("Ping", 0.2f);
  recorder->CancelInvoke("Ping");
  // The cancelled call was due after 12 frames, so 30 frames run well past it.
  Frames(30);
  EXPECT_FALSE(PingFrame().has_value());
}

// A routine that writes a line after each wait.
class Waiter : public Component {
 public:
  explicit Waiter(std::vector<std::string>* out) : out_(out) {}
  Routine Scaled(float s) {
    co_await WaitForSeconds{s};
    out_->push_back("scaled@" + std::to_string(Time::frameCount));
  }
  Routine Real(float s) {
    co_await WaitForSecondsRealtime{s};
    out_->push_back("real@" + std::to_string(Time::frameCount));
  }
  Routine Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      out_->push_back("tick@" + std::to_string(Time::frameCount));
      co_await NextFrame{};
    }
  }
  // Has no co_await, so it ends within its first step; OuterOfInstant uses it to show that such an
  // await costs no frame.
  Routine Instant() {
    out_->push_back("instant@" + std::to_string(Time::frameCount));
    co_return;
  }
  Routine OuterOfInstant() {
    co_await Instant();
    out_->push_back("after-instant@" + std::to_string(Time::frameCount));
    co_await NextFrame{};
    out_->push_back("next@" + std::to_string(Time::frameCount));
  }
  Routine Outer() {
    out_->push_back("outer-begin@" + std::to_string(Time::frameCount));
    co_await Real(0.1f);
    out_->push_back("outer-end@" + std::to_string(Time::frameCount));
  }
  // The object goes inactive while this body is still executing. The running step must be allowed
  // to reach its next co_await, which is why "after-off" is written and "never" is not.
  Routine SwitchesSelfOff() {
    co_await NextFrame{};
    gameObject().SetActive(false);  // stops this very routine once it suspends
    out_->push_back("after-off");
    co_await NextFrame{};
    out_->push_back("never");
  }
  // The flag is read through the pointer at each check, so it has to outlive the wait.
  Routine Until(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    out_->push_back("until@" + std::to_string(Time::frameCount));
  }

 private:
  std::vector<std::string>* out_;
};

// Unlike TimingTest this leaves the journal uncleared: Waiter overrides no hooks and writes only
// from its routines, so whole-journal comparisons hold.
class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.AddScene("Start", [this](Scene& s) { waiter = s.CreateRoot("W")->AddComponent<Waiter>(&journal); });
    engine.Boot();
    Frames(1);
  }
  Waiter* waiter = nullptr;
};

// The real wait ends 60 frames after frame 1, at 61, although the game is frozen. The scaled one
// gains nothing up to frame 601 and needs its full 60 frames from there, ending at 661.
TEST_F(RoutineTest, ScaledWaitsFreezeWithTheGameAndRealWaitsDoNot) {
  Time::timeScale = 0;
  waiter->StartCoroutine(waiter->Scaled(1.f));
  waiter->StartCoroutine(waiter->Real(1.f));
  Frames(600);
  EXPECT_EQ(journal, (Strings{"real@61"}));
  Time::timeScale = 1;
  Frames(60);
  EXPECT_EQ(journal, (Strings{"real@61", "scaled@661"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAfterTheFirstStepRanAtOnce) {
  waiter->StartCoroutine(waiter->Ticks(3));
  EXPECT_EQ(journal, (Strings{"tick@1"}));
  // Two frames write the remaining ticks; the third lets the routine come back from its last wait,
  // leave the loop and finish, without which the count would still be 1.
  Frames(3);
  EXPECT_EQ(journal, (Strings{"tick@1", "tick@2", "tick@3"}));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

// A real wait of 0.1 s is six frames, so the inner routine ends on frame 7 and the outer one
// writes its line in that same frame. After ten frames the clock stands at frame 11, where the
// second part starts; both of its first lines are there before StartCoroutine returns.
TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirstAndTheAwaiterGoesOnInItsLastFrame) {
  waiter->StartCoroutine(waiter->Outer());
  Frames(10);
  EXPECT_EQ(journal, (Strings{"outer-begin@1", "real@7", "outer-end@7"}));
  journal.clear();
  waiter->StartCoroutine(waiter->OuterOfInstant());
  EXPECT_EQ(journal, (Strings{"instant@11", "after-instant@11"})) << "an awaited routine that never waits holds nothing up";
  Frames(1);
  EXPECT_EQ(journal.back(), "next@12");
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
  waiter->StartCoroutine(waiter->Ticks(100));
  Frames(2);
  waiter->SetEnabled(false);
  Frames(2);
  // The five lines are one from the start at frame 1, two from the frames before the component was
  // disabled and two from those after.
  EXPECT_EQ(journal.size(), 5u) << "a disabled component's routines go on";
  waiter->gameObject().SetActive(false);
  Frames(5);
  EXPECT_EQ(journal.size(), 5u);
  EXPECT_EQ(engine.routines().Count(), 0u);
  waiter->gameObject().SetActive(true);
  Frames(5);
  EXPECT_EQ(journal.size(), 5u) << "reactivation does not bring a stopped routine back";
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
  waiter->StartCoroutine(waiter->SwitchesSelfOff());
  Frames(5);
  EXPECT_EQ(journal, (Strings{"after-off"}));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
  waiter->gameObject().SetActive(false);
  // The caller still gets a handle, already marked finished. The empty journal shows that calling
  // Ticks runs none of its body, not even the first line; only a successful start does.
  RoutineHandle h = waiter->StartCoroutine(waiter->Ticks(3));
  EXPECT_TRUE(h->finished);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(Logging::Contains("Coroutine couldn't be started because the the game object 'W' is inactive!"));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameAndStopCoroutineEndsOne) {
  bool flag = false;
  waiter->StartCoroutine(waiter->Until(&flag));
  RoutineHandle ticks = waiter->StartCoroutine(waiter->Ticks(100));
  Frames(3);
  waiter->StopCoroutine(ticks);
  flag = true;
  Frames(2);
  // The flag is set after frame 4, so the next check, in frame 5, is the first to pass. The ticks
  // number four: one at the start and one in each of frames 2 to 4, with none after the stop.
  EXPECT_EQ(Only("until@"), (Strings{"until@5"}));
  EXPECT_EQ(Only("tick@").size(), 4u);
  EXPECT_TRUE(ticks->finished);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  waiter->StartCoroutine(waiter->Ticks(100));
  Object::Destroy(&waiter->gameObject());
  Frames(3);
  EXPECT_EQ(engine.routines().Count(), 0u);
  EXPECT_EQ(journal, (Strings{"tick@1", "tick@2"})) << "it runs to the end of the frame it was destroyed in";
}

class BackgroundLoadTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.AddScene("Start", [this](Scene& s) { s.CreateRoot("Old")->AddComponent<Recorder>(&journal); });
    engine.AddScene("GamePlay", [this](Scene& s) { s.CreateRoot("New")->AddComponent<Recorder>(&journal); });
    engine.AddScene("MainMenu", nullptr);
    // A load takes three frames to become ready, which the short frame counts in the tests below
    // rely on.
    engine.SetBackgroundLoadFrames(3);
    engine.Boot();
    Frames(1);
  }
};

// Being ready and being active are separate steps: progress waits at 0.9 however many frames pass,
// and the switch comes in the first frame after the release.
TEST_F(BackgroundLoadTest, HeldLoadStopsAtNinetyPercentUntilReleased) {
  auto op = SceneManager::LoadSceneAsync("GamePlay");
  op->allowSceneActivation = false;
  Frames(100);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
  EXPECT_EQ(Only("New.")[0], "New.Awake");
}

TEST_F(BackgroundLoadTest, AllowedLoadActivatesAsSoonAsReady) {
  // Asks by index, counted from 0 in the order the scenes were added, so 1 is "GamePlay". Progress
  // up to 0.9 is spread over the three frames, giving 0.3 after the first, and the switch happens
  // in the third.
  auto op = SceneManager::LoadSceneAsync(1);
  Frames(1);
  EXPECT_NEAR(op->progress, 0.3f, 1e-6);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
  EXPECT_TRUE(op->isDone);
}

TEST_F(BackgroundLoadTest, ProgressFillsWhileTheGameIsFrozen) {
  Time::timeScale = 0;
  auto op = SceneManager::LoadSceneAsync("GamePlay");
  Frames(3);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(Time::timeScale, 0.f) << "the game-speed factor survives the scene change";
}

// Holds a background load, as a loading screen does while its circle turns.
class LoadHolder : public Component {
 public:
  // Shared ownership is what keeps the load alive: when this component is destroyed with its
  // object, its share goes too.
  std::shared_ptr<AsyncOperation> held;
};

struct HeldLoadCase {
  const char* what;
  bool holderKept;  // the holder survives the scene change
};

class HeldLoadTest : public BackgroundLoadTest, public ::testing::WithParamInterface<HeldLoadCase> {};

// Loads run one at a time, so a held load whose holder went with its scene would block every
// later load for good. It is dropped at the switch; one somebody still holds stays.
TEST_P(HeldLoadTest, AHeldLoadNobodyHoldsIsDroppedAtTheSwitchAndLaterLoadsRun) {
  const HeldLoadCase& c = GetParam();
  GameObject* holderObject = engine.Find("Old");
  auto* holder = holderObject->AddComponent<LoadHolder>();
  if (c.holderKept) Object::DontDestroyOnLoad(holderObject);
  holder->held = SceneManager::LoadSceneAsync("GamePlay");
  holder->held->allowSceneActivation = false;
  // Watches the operation without owning it; a shared_ptr here would count as a holder and stop
  // the load from being dropped.
  std::weak_ptr<AsyncOperation> first = holder->held;
  Frames(10);
  SceneManager::LoadScene("MainMenu");  // the loading screen's Back, or any immediate load
  Frames(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "MainMenu") << c.what;
  const bool dropped = Logging::Contains("The background load of scene 'GamePlay' was dropped: nothing holds it any more.");
  EXPECT_EQ(dropped, !c.holderKept) << c.what;

  if (c.holderKept) holder->held->allowSceneActivation = true;  // its holder lets it finish
  auto next = SceneManager::LoadSceneAsync("GamePlay");
  // With the old load dropped, three frames are just enough for the new one, so anything still
  // ahead of it would make the test fail. A kept load has to finish its own switch first, so that
  // row gets six.
  Frames(c.holderKept ? 6 : 3);
  EXPECT_TRUE(next->isDone) << c.what;
  EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay") << c.what;
  if (!c.holderKept) {
    EXPECT_TRUE(first.expired()) << c.what << ": the engine let go of it";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldLoadTest,
                         ::testing::Values(HeldLoadCase{"holder goes with its scene", false},
                                           HeldLoadCase{"holder is kept across loads", true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(BackgroundLoadTest, AQueuedLoadWhoseCallerLetGoIsDroppedAtTheNextSwitch) {
  auto held = SceneManager::LoadSceneAsync("GamePlay");
  held->allowSceneActivation = false;
  // The returned pointer is a temporary that dies with this statement, leaving only the engine's
  // own hold on the load. It waits behind the held one, which never activates.
  std::weak_ptr<AsyncOperation> queued = SceneManager::LoadSceneAsync("MainMenu");  // nobody keeps it
  Frames(5);
  held.reset();
  SceneManager::LoadScene("MainMenu");
  Frames(1);
  EXPECT_TRUE(queued.expired());
  auto next = SceneManager::LoadSceneAsync("GamePlay");
  // Exactly one load's length again: neither of the two earlier loads may still be in line.
  Frames(3);
  EXPECT_TRUE(next->isDone);
}

TEST_F(EngineTest, ClockFollowsTheGameSpeedFactor) {
  engine.AddScene("Start", nullptr);
  engine.Boot();
  Frames(60);
  Time::timeScale = 0.5f;
  // Sixty steps of 0.02 s add 1.2 s of real time but, at half speed, 0.6 s of scaled time, on top
  // of the 1.0 s both clocks had after the first 60 frames.
  Frames(60, 0.02);
  EXPECT_NEAR(Time::time, 1.0 + 0.6, 1e-9);
  EXPECT_NEAR(Time::unscaledTime, 1.0 + 1.2, 1e-9);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.01f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.02f);
  EXPECT_EQ(Time::frameCount, 120);
}

}  // namespace
