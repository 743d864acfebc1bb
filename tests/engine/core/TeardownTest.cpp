#include "EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;

// What a hook asks for while its component is on the way out.
enum class Ask { Invoke, Routine, Create, Instantiate };
// Which hook asks, and whether the object goes by Destroy or with its scene.
enum class During { OnDisableOfDestroy, OnDestroyOfDestroy, OnDisableOfSceneChange, OnDestroyOfSceneChange };

struct TeardownCase {
  const char* what;
  Ask ask;
  During during;
  bool askOther;  // the hook asks on another component that goes with it, not on itself
};

class TeardownTest : public EngineTest, public ::testing::WithParamInterface<TeardownCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.AddScene("Start", [this](Scene& s) {
      other = s.CreateRoot("Other")->AddComponent<Recorder>(&journal);
      asker = s.CreateRoot("Asker")->AddComponent<Recorder>(&journal);
      if (GetParam().askOther) other->gameObject().SetParent(&asker->gameObject());
    });
    engine.AddScene("MainMenu", [this](Scene& s) { s.CreateRoot("Menu")->AddComponent<Recorder>(&journal); });
    engine.Boot();
    Frames(1);
  }

  void AskFor(Ask ask, Recorder* on) {
    switch (ask) {
      case Ask::Invoke: on->Invoke("Ping", 0.f); break;
      case Ask::Routine: on->StartCoroutine(on->Ticks()); break;
      case Ask::Create: GameObject::Create("Made")->AddComponent<Recorder>(&journal); break;
      case Ask::Instantiate: Object::Instantiate(made); break;
    }
  }

  Prefab made{"Made", [this](GameObject& root) { root.AddComponent<Recorder>(&journal, "Made"); }};
  Recorder* asker = nullptr;
  Recorder* other = nullptr;
};

TEST_P(TeardownTest, NothingAskedForOutlivesTheComponentAndNewObjectsLiveOn) {
  const TeardownCase& c = GetParam();
  const bool sceneChange = c.during == During::OnDisableOfSceneChange || c.during == During::OnDestroyOfSceneChange;
  std::function<void()> ask = [this, c] { AskFor(c.ask, c.askOther ? other : asker); };
  if (c.during == During::OnDisableOfDestroy || c.during == During::OnDisableOfSceneChange)
    asker->onDisable = ask;
  else
    asker->onDestroy = ask;
  if (sceneChange)
    SceneManager::LoadScene("MainMenu");
  else
    Object::Destroy(&asker->gameObject());
  journal.clear();
  Frames(3);

  EXPECT_TRUE(Only("Asker.Ping").empty() && Only("Other.Ping").empty() && Only("Asker.Tick").empty() &&
              Only("Other.Tick").empty())
      << c.what;
  EXPECT_EQ(engine.routines().Count(), 0u) << c.what;
  EXPECT_EQ(engine.invokes().Count(), 0u) << c.what;
  if (c.ask == Ask::Invoke) {
    EXPECT_TRUE(Logging::Contains("Trying to Invoke method: Recorder.Ping refused: the component is being destroyed."))
        << c.what;
  }
  if (c.ask == Ask::Routine) {
    const std::string owner = c.askOther ? "Other" : "Asker";
    EXPECT_TRUE(Logging::Contains("Coroutine couldn't be started because the Recorder on '" + owner +
                                  "' is being destroyed!"))
        << c.what;
  }
  if (c.ask == Ask::Create || c.ask == Ask::Instantiate) {
    // A made object belongs where the game goes on: the scene still live, or the incoming one.
    const std::string made = c.ask == Ask::Create ? "Made" : "Made(Clone)";
    GameObject* g = engine.Find(made);
    ASSERT_NE(g, nullptr) << c.what;
    EXPECT_EQ(g->scene(), engine.activeScene()) << c.what;
    EXPECT_EQ(SceneManager::GetActiveScene().name, sceneChange ? "MainMenu" : "Start") << c.what;
    EXPECT_EQ(Only("Made.Awake").size(), 1u) << c.what;
    EXPECT_EQ(Only("Made.Start").size(), 1u) << c.what;
    EXPECT_GE(Only("Made.Update").size(), 2u) << c.what;
  }
}

std::vector<TeardownCase> TeardownCases() {
  std::vector<TeardownCase> cases;
  const std::pair<Ask, const char*> asks[] = {
      {Ask::Invoke, "Invoke"}, {Ask::Routine, "routine"}, {Ask::Create, "create"}, {Ask::Instantiate, "instantiate"}};
  const std::pair<During, const char*> times[] = {{During::OnDisableOfDestroy, "OnDisable of a destroy"},
                                                  {During::OnDestroyOfDestroy, "OnDestroy of a destroy"},
                                                  {During::OnDisableOfSceneChange, "OnDisable of a scene change"},
                                                  {During::OnDestroyOfSceneChange, "OnDestroy of a scene change"}};
  static std::vector<std::string> names;  // the cases point at their descriptions
  names.reserve(64);
  for (auto [ask, askName] : asks)
    for (auto [during, duringName] : times)
      for (bool askOther : {false, true}) {
        if (askOther && (ask == Ask::Create || ask == Ask::Instantiate)) continue;  // no owner to differ
        names.push_back(std::string(askName) + " from " + duringName + (askOther ? ", on a child going too" : ""));
        cases.push_back({names.back().c_str(), ask, during, askOther});
      }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, TeardownTest, ::testing::ValuesIn(TeardownCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A root the dying scene gains while it goes (a child moved to the roots from OnDestroy) goes too:
// the switch tears down until the old scene holds nothing.
TEST_F(EngineTest, AChildMovedToTheRootsWhileItsSceneGoesGoesToo) {
  engine.AddScene("Start", [&](Scene& s) {
    s.CreateRoot("Keeper")->AddComponent<Recorder>(&journal)->onDestroy = [&] {
      // Re-parenting a child to the roots of the dying scene hands the switch one more root.
      GameObject* child = engine.FindAny("Keeper/Child");
      if (child) child->SetParent(nullptr);
    };
  });
  engine.AddScene("MainMenu", nullptr);
  engine.Boot();
  Frames(1);
  engine.Find("Keeper")->AddChild("Child")->AddComponent<Recorder>(&journal, "Child");
  SceneManager::LoadScene("MainMenu");
  journal.clear();
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_EQ(engine.FindAny("Child"), nullptr);
  EXPECT_EQ(Only("Child.OnDestroy").size(), 1u);
}

struct SameFrameCase {
  const char* what;
  const char* hook;  // where the destroy is asked for: "Awake", "Start" or "Update"
  bool self;         // the object destroys itself, or a later object does
  Strings victim;    // everything the destroyed object hears from that frame on
};

class SameFrameDestroyTest : public EngineTest, public ::testing::WithParamInterface<SameFrameCase> {};

TEST_P(SameFrameDestroyTest, SkipsEveryLaterHookOfTheFrameAndGoesAtItsEnd) {
  const SameFrameCase& c = GetParam();
  Recorder* victim = nullptr;
  engine.AddScene("Start", [&](Scene& s) {
    Recorder* first = s.CreateRoot("First")->AddComponent<Recorder>(&journal);
    victim = c.self ? first : s.CreateRoot("Victim")->AddComponent<Recorder>(&journal);
    std::function<void()> destroy = [&victim] {
      if (victim) Object::Destroy(&std::exchange(victim, nullptr)->gameObject());  // once
    };
    const std::string hook = c.hook;
    Recorder* asker = first;
    if (hook == "Awake") asker->onAwake = destroy;
    if (hook == "Start") asker->onStart = destroy;
    if (hook == "Update") asker->onUpdate = destroy;
  });
  engine.Boot();
  Frames(2);
  const std::string label = c.self ? "First." : "Victim.";
  EXPECT_EQ(Only(label), c.victim) << c.what;
  if (!c.self) {
    EXPECT_EQ(Only("First.LateUpdate").size(), 2u) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameFrameDestroyTest,
    ::testing::Values(
        // A duplicate that removes itself in Awake must never start (it would start a service twice).
        SameFrameCase{"itself in Awake", "Awake", true, {"First.Awake", "First.OnEnable", "First.OnDisable", "First.OnDestroy"}},
        SameFrameCase{"itself in Start", "Start", true,
                      {"First.Awake", "First.OnEnable", "First.Start", "First.OnDisable", "First.OnDestroy"}},
        SameFrameCase{"itself in Update", "Update", true,
                      {"First.Awake", "First.OnEnable", "First.Start", "First.Update", "First.OnDisable", "First.OnDestroy"}},
        SameFrameCase{"a later object in Awake", "Awake", false,
                      {"Victim.Awake", "Victim.OnEnable", "Victim.OnDisable", "Victim.OnDestroy"}},
        SameFrameCase{"a later object in Start", "Start", false,
                      {"Victim.Awake", "Victim.OnEnable", "Victim.OnDisable", "Victim.OnDestroy"}},
        SameFrameCase{"a later object in Update", "Update", false,
                      {"Victim.Awake", "Victim.OnEnable", "Victim.Start", "Victim.OnDisable", "Victim.OnDestroy"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Draws a line per OnGUI, and nothing else, so the journals of other tests stay as they were.
class GuiRecorder : public Component {
 public:
  explicit GuiRecorder(std::vector<std::string>* journal) : journal_(journal) {}
  void OnGUI() override { journal_->push_back(name() + ".OnGUI@" + std::to_string(Time::frameCount)); }

 private:
  std::vector<std::string>* journal_;
};

TEST_F(EngineTest, OnGUIRunsOncePerFrameAfterLateUpdateForStartedComponents) {
  GameObject* hud = nullptr;
  engine.AddScene("Start", [&](Scene& s) {
    hud = s.CreateRoot("Hud");
    hud->AddComponent<Recorder>(&journal);
    hud->AddComponent<GuiRecorder>(&journal);
  });
  engine.Boot();
  Frames(2);
  EXPECT_EQ(Only("Hud."), (Strings{"Hud.Awake", "Hud.OnEnable", "Hud.Start", "Hud.Update", "Hud.LateUpdate",
                                   "Hud.OnGUI@1", "Hud.Update", "Hud.LateUpdate", "Hud.OnGUI@2"}));
  journal.clear();
  hud->GetComponent<GuiRecorder>()->SetEnabled(false);
  Frames(1);
  hud->GetComponent<GuiRecorder>()->SetEnabled(true);
  Object::Destroy(hud);  // gone at the end of this frame: no more drawing
  Frames(1);
  EXPECT_TRUE(Only("Hud.OnGUI").empty());
}

}  // namespace
