/*
 * Pins the order in which the engine calls component hooks and applies activation, scene changes
 * and destruction. Tests add scenes, call Boot(), step whole frames and compare the journal, often
 * clearing it first so that only the later steps count. The scene builders fill in pointers held
 * by the test, which are used once the scene is up. The scene added first is the one that Boot()
 * leads to.
 */
#include "EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Awake and OnEnable come as a pair for each component, and the pairs of the whole scene finish
// before the first Start. The phases then run one after another over all components, with a
// parent's components ahead of its child's.
TEST_F(EngineTest, SceneCreationWakesEveryActiveObjectBeforeAnyStart) {
  engine.AddScene("Start", [&](Scene& s) {
    GameObject* a = s.CreateRoot("A");
    a->AddComponent<Recorder>(&journal, "A1");
    a->AddComponent<Recorder>(&journal, "A2");
    a->AddChild("B")->AddComponent<Recorder>(&journal);
    GameObject* hidden = s.CreateRoot("Hidden");
    // Switched off before the component is added, so none of its hooks may appear in the journal.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(&journal);
    EXPECT_TRUE(journal.empty()) << "nothing wakes while the scene is being built";
  });
  engine.Boot();
  Frames(1);
  EXPECT_EQ(journal, (Strings{"A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "B.Awake", "B.OnEnable",
                              "A1.Start", "A2.Start", "B.Start", "A1.Update", "A2.Update", "B.Update",
                              "A1.LateUpdate", "A2.LateUpdate", "B.LateUpdate"}));
}

TEST_F(EngineTest, DisabledComponentWakesButStartsOnlyOnceEnabled) {
  Recorder* r = nullptr;
  engine.AddScene("Start", [&](Scene& s) {
    r = s.CreateRoot("R")->AddComponent<Recorder>(&journal);
    r->SetEnabled(false);
  });
  engine.Boot();
  Frames(2);
  // Disabling holds back OnEnable and Start but not Awake, which depends on the object being
  // active. Two frames go by to show that Start is not merely late.
  EXPECT_EQ(journal, (Strings{"R.Awake"}));
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(journal, (Strings{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(EngineTest, ObjectActivatedLaterWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject* late = nullptr;
  Recorder* driver = nullptr;
  engine.AddScene("Start", [&](Scene& s) {
    driver = s.CreateRoot("Driver")->AddComponent<Recorder>(&journal);
    late = s.CreateRoot("Late");
    late->SetActive(false);
    late->AddComponent<Recorder>(&journal);
  });
  engine.Boot();
  Frames(2);
  EXPECT_TRUE(Only("Late.").empty());
  driver->onUpdate = [&] {
    late->SetActive(true);
    driver->onUpdate = nullptr;
  };
  journal.clear();
  // Two frames are needed. The first holds the driver's Update and the late object's Awake and
  // OnEnable; the second holds its Start, Update and LateUpdate. The single LateUpdate shows that
  // this hook, too, waits for Start.
  Frames(2);
  // Woken inside the driver's Update; started at the next frame's start phase, then updated.
  EXPECT_EQ(Only("Late."), (Strings{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update", "Late.LateUpdate"}));
  EXPECT_EQ(journal[0], "Driver.Update");
  EXPECT_EQ(journal[1], "Late.Awake");
}

TEST_F(EngineTest, DeactivationDisablesTheSubtreeAndReactivationDoesNotWakeAgain) {
  GameObject* parent = nullptr;
  engine.AddScene("Start", [&](Scene& s) {
    parent = s.CreateRoot("P");
    parent->AddComponent<Recorder>(&journal);
    parent->AddChild("C")->AddComponent<Recorder>(&journal);
  });
  engine.Boot();
  Frames(1);
  journal.clear();
  parent->SetActive(false);
  // No frame is stepped in between: the hooks run inside SetActive(), parent first.
  EXPECT_EQ(journal, (Strings{"P.OnDisable", "C.OnDisable"}));
  // The child's own switch stays on; it is inactive only through its parent. That is how it can
  // come back when the parent does.
  EXPECT_FALSE(parent->children()[0]->activeInHierarchy());
  EXPECT_TRUE(parent->children()[0]->activeSelf());
  journal.clear();
  parent->SetActive(true);
  Frames(1);
  EXPECT_EQ(journal, (Strings{"P.OnEnable", "C.OnEnable", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}));
}

TEST_F(EngineTest, SceneChangeTearsDownTheOldSceneAtTheNextFrame) {
  engine.AddScene("Start", [&](Scene& s) { s.CreateRoot("Old")->AddComponent<Recorder>(&journal); });
  engine.AddScene("MainMenu", [&](Scene& s) { s.CreateRoot("New")->AddComponent<Recorder>(&journal); });
  engine.Boot();
  Frames(1);
  journal.clear();
  SceneManager::LoadScene("MainMenu");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start") << "an immediate load still waits for the next frame";
  Frames(1);
  // All of this happens in one frame: the old scene goes first, then the new one wakes, starts and
  // gets its first updates.
  EXPECT_EQ(journal, (Strings{"Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable", "New.Start",
                              "New.Update", "New.LateUpdate"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  // The index follows the order of the AddScene calls, with "Start" as 0.
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(EngineTest, SceneUnloadedRunsBetweenTheOldScenesTeardownAndTheNextBuild) {
  engine.AddScene("Start", [&](Scene& s) {
    journal.push_back("build Start");
    s.CreateRoot("Old")->AddComponent<Recorder>(&journal);
  });
  engine.AddScene("MainMenu", [&](Scene&) { journal.push_back("build MainMenu"); });
  // The unload callback takes no scene, as the old one is already torn down when it runs. The load
  // callback receives the new scene after its builder has finished.
  engine.sceneUnloaded.push_back([&] { journal.push_back("unloaded"); });
  engine.sceneLoaded.push_back([&](Scene& s) { journal.push_back("loaded " + s.name); });
  engine.Boot();
  Frames(1);
  EXPECT_EQ(Only("build"), (Strings{"build Start"}));
  EXPECT_TRUE(Only("unloaded").empty()) << "the first scene replaces none";
  journal.clear();
  SceneManager::LoadScene("MainMenu");
  Frames(1);
  EXPECT_EQ(journal, (Strings{"Old.OnDisable", "Old.OnDestroy", "unloaded", "build MainMenu", "loaded MainMenu"}));
}

TEST_F(EngineTest, ImmediateLoadFromUpdateSwitchesOneFrameLater) {
  Recorder* r = nullptr;
  engine.AddScene("Start", [&](Scene& s) { r = s.CreateRoot("Old")->AddComponent<Recorder>(&journal); });
  engine.AddScene("MainMenu", [&](Scene& s) { s.CreateRoot("New")->AddComponent<Recorder>(&journal); });
  engine.Boot();
  Frames(3);
  // Stays set, but the old object is destroyed before its next Update, so the load is asked for
  // once.
  r->onUpdate = [] { SceneManager::LoadScene(1); };
  journal.clear();
  Frames(1);
  // The frame that asked for the load runs to its end, so the old scene still gets its LateUpdate.
  EXPECT_EQ(journal, (Strings{"Old.Update", "Old.LateUpdate"}));
  const long long asked = Time::frameCount;
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_EQ(Time::frameCount, asked + 1);
  EXPECT_EQ(Only("New.")[0], "New.Awake");
}

TEST_F(EngineTest, UnknownSceneIsLoggedAndNothingChanges) {
  // A scene without a builder is valid and simply empty.
  engine.AddScene("Start", nullptr);
  engine.Boot();
  Frames(1);
  SceneManager::LoadScene("Nowhere");
  // An unknown name still gives an operation that can be used, so callers need no null check, but
  // it does not become done even with activation allowed.
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = true;
  Frames(5);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
  EXPECT_TRUE(Logging::Contains(
      "Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings."));
}

TEST_F(EngineTest, DontDestroyOnLoadObjectsSurviveSceneChanges) {
  engine.AddScene("Start", [&](Scene& s) {
    GameObject* keeper = s.CreateRoot("Keeper");
    keeper->AddComponent<Recorder>(&journal);
    keeper->AddChild("Child");
    s.CreateRoot("Other")->AddComponent<Recorder>(&journal);
  });
  engine.AddScene("MainMenu", nullptr);
  engine.Boot();
  Frames(1);
  Object::DontDestroyOnLoad(engine.Find("Keeper"));
  Object::DontDestroyOnLoad(engine.Find("Child"));  // not a root: refused with a log line
  journal.clear();
  SceneManager::LoadScene("MainMenu");
  Frames(2);
  // Two plain frames and nothing else: the survivor is neither disabled nor woken or started again
  // when the scene around it changes.
  EXPECT_EQ(Only("Keeper."), (Strings{"Keeper.Update", "Keeper.LateUpdate", "Keeper.Update", "Keeper.LateUpdate"}));
  EXPECT_EQ(Only("Other."), (Strings{"Other.OnDisable", "Other.OnDestroy"}));
  ASSERT_NE(engine.Find("Keeper"), nullptr);
  // The child was refused as a persistent object in its own right, yet it survives as part of its
  // parent's tree.
  EXPECT_NE(engine.Find("Keeper/Child"), nullptr);
  EXPECT_TRUE(Logging::Contains(
      "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects."));
}

TEST_F(EngineTest, DestroyHappensAtTheEndOfTheFrameOrAfterItsScaledDelay) {
  GameObject* now = nullptr;
  GameObject* later = nullptr;
  engine.AddScene("Start", [&](Scene& s) {
    now = s.CreateRoot("Now");
    now->AddComponent<Recorder>(&journal);
    later = s.CreateRoot("Later");
    later->AddComponent<Recorder>(&journal);
  });
  engine.Boot();
  Frames(1);
  // A Ref turns false once its object is destroyed, so it can be tested after the point where the
  // raw pointer may no longer be used.
  Ref<GameObject> nowRef = now, laterRef = later;
  Object::Destroy(now);
  Object::Destroy(later, 1.f);
  EXPECT_TRUE(nowRef) << "still there until the frame ends";
  Frames(1);
  EXPECT_FALSE(nowRef);
  EXPECT_EQ(Only("Now.").back(), "Now.OnDestroy");
  Time::timeScale = 0;
  // Two seconds of real steps, twice the delay, add nothing at time scale 0.
  Frames(120);
  EXPECT_TRUE(laterRef) << "a frozen game does not count down";
  Time::timeScale = 1;
  // One frame was counted before the freeze, so this makes 59 of 60 frames, about 0.983 s. The
  // next frame completes the second.
  Frames(58);  // with the frame above, one scaled second less a frame
  EXPECT_TRUE(laterRef);
  Frames(1);
  EXPECT_FALSE(laterRef);
  EXPECT_EQ(engine.Find("Later"), nullptr);
}

TEST_F(EngineTest, InstantiateBuildsTheWholeTreeBeforeAnythingWakes) {
  engine.AddScene("Start", nullptr);
  engine.Boot();
  Frames(1);
  std::size_t childrenSeenAtAwake = 0;
  class CountChildren : public Component {
   public:
    explicit CountChildren(std::size_t* out) : out_(out) {}
    void Awake() override { *out_ = gameObject().children().size(); }
    std::size_t* out_;
  };
  // Children are added after the component, so a component woken as soon as it was added would
  // count 0 of them. The expected 2 proves that waking waits for the whole builder.
  Prefab enemy{"Enemy", [&](GameObject& root) {
                 root.AddComponent<CountChildren>(&childrenSeenAtAwake);
                 root.AddChild("Head");
                 root.AddChild("Body");
               }};
  // Called between frames, and the checks follow without a step, so Awake has to run before
  // Instantiate() returns.
  GameObject* copy = Object::Instantiate(enemy, {1, 2, 3}, Quaternion::identity());
  EXPECT_EQ(copy->name, "Enemy(Clone)");
  EXPECT_EQ(childrenSeenAtAwake, 2u);
  EXPECT_EQ(copy->transform().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(engine.Find("Enemy(Clone)/Head"), copy->children()[0].get());
}

TEST_F(EngineTest, AnErrorInOneUpdateIsLoggedAndTheFrameGoesOn) {
  Recorder* bad = nullptr;
  engine.AddScene("Start", [&](Scene& s) {
    bad = s.CreateRoot("Bad")->AddComponent<Recorder>(&journal);
    s.CreateRoot("Good")->AddComponent<Recorder>(&journal);
  });
  engine.Boot();
  Frames(1);
  // The exception must stay within this one hook call: "Good" comes later in the same frame and
  // still has to get both updates. The log line names the component type, the hook and the
  // message.
  bad->onUpdate = [] { throw std::runtime_error("boom"); };
  journal.clear();
  Frames(1);
  EXPECT_EQ(Only("Good."), (Strings{"Good.Update", "Good.LateUpdate"}));
  EXPECT_TRUE(Logging::Contains("Recorder.Update failed: boom"));
}

TEST_F(EngineTest, FindPrefersActiveObjectsAndPathsReachInactiveOnes) {
  // Two roots share a name, and the inactive one comes first, so a search that took the first
  // match would give the wrong panel.
  engine.AddScene("Start", [&](Scene& s) {
    GameObject* first = s.CreateRoot("Panel");
    first->SetActive(false);
    first->AddChild("Label");
    GameObject* second = s.CreateRoot("Panel");
    second->tag = "Menu";
  });
  engine.Boot();
  Frames(1);
  const auto& roots = engine.activeScene()->roots();
  EXPECT_EQ(engine.Find("Panel"), roots[1].get());
  EXPECT_EQ(engine.FindAny("Panel"), roots[1].get());
  // "Label" is switched on itself but sits under an inactive parent, which is enough for Find() to
  // skip it. FindAny() falls back to inactive objects when there is no active match.
  EXPECT_EQ(engine.Find("Label"), nullptr);
  EXPECT_EQ(engine.FindAny("Label"), roots[0]->children()[0].get());
  // The active "Panel" has no such child, so the path search must not settle on it; it has to try
  // the inactive one as well.
  EXPECT_EQ(engine.FindPath("Panel/Label"), roots[0]->children()[0].get());
  EXPECT_EQ(engine.FindWithTag("Menu"), roots[1].get());
}

}  // namespace
