/*
 * Checks that a table of a component's fields can be read and set by name through the
 * StateRegistry. Sentry declares the table, the fixture registers it for each test and builds
 * scenes with a chosen number of sentries, and the tests then ask for names such as
 * "Sentry.shots". An answer carries either a value or a refusal text, and an empty refusal means
 * success. Rows for instance fields depend on exactly one live sentry, while rows for statics do
 * not.
 */
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/FieldTable.h"

namespace {

enum class Mood { Calm, Alarmed };
// The mood row answers with this text and not with the enumerator's number.
std::string_view NameOf(Mood m) { return m == Mood::Calm ? "Calm" : "Alarmed"; }

// A component with one field of every kind a table reads.
class Sentry : public Component {
 public:
  // Statics outlast a test, so SetUp puts both back to their starting values.
  static inline Sentry* instance = nullptr;
  static inline int alarms = 0;
  bool awake = true;
  int shots = 3;
  float reach = 2.5f;
  std::string callSign = "north";
  GameObject* post = nullptr;
  std::shared_ptr<const Prefab> flare;
  std::vector<int> rounds{1, 2, 3, 4};
  Mood mood = Mood::Alarmed;

  // Built once, on the first call, and shared by all tests. "score" reads the same member as
  // "shots"; the two differ in that "shots" can be set, while NullWhenNone, which applies to the
  // row just before it, lets "score" read null where "shots" refuses.
  static const FieldTable& Fields() {
    static const FieldsOf<Sentry> table = FieldsOf<Sentry>()
                                              .Static("instance", &instance)
                                              .StaticSettable("alarms", &alarms)
                                              .Field("awake", &Sentry::awake)
                                              .Settable("shots", &Sentry::shots)
                                              .Field("reach", &Sentry::reach)
                                              .Field("callSign", &Sentry::callSign)
                                              .Field("post", &Sentry::post)
                                              .Field("flare", &Sentry::flare)
                                              .Field("rounds", &Sentry::rounds)
                                              .Field("mood", &Sentry::mood)
                                              .Field("score", &Sentry::shots)
                                              .NullWhenNone();
    return table;
  }
};

class FieldTableTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Sentry::instance = nullptr;
    Sentry::alarms = 0;
    Sentry::Fields().Register();
  }
  // A scene of `count` sentries, the first of them on an inactive object when `firstHidden`.
  void AddScene(int count, bool firstHidden = false) {
    // Named by the count so far (S0, S1, ...), which also matches the index used to load it.
    engine.AddScene("S" + std::to_string(engine.SceneCount()), [this, count, firstHidden](Scene& s) {
      // Cleared at each build, so the list holds only the sentries of the scene built last and no
      // pointers from the one before.
      sentries.clear();
      for (int k = 0; k < count; ++k) {
        GameObject* g = s.CreateRoot("Sentry" + std::to_string(k));
        // Must come before AddComponent: on an object that is already inactive the sentry is never
        // woken, which is what keeps it from counting as live.
        if (k == 0 && firstHidden) g->SetActive(false);
        sentries.push_back(g->AddComponent<Sentry>());
      }
      post = s.CreateRoot("Gate");
    });
  }
  void Boot(int count) {
    AddScene(count);
    engine.Boot();
    Frames(1);
  }
  static StateAnswer Read(const std::string& name) { return StateRegistry::Answer(name); }

  std::vector<Sentry*> sentries;
  GameObject* post = nullptr;
};

TEST_F(FieldTableTest, TheOneLiveInstanceAnswersEveryKindOfValue) {
  Boot(1);
  Sentry& s = *sentries[0];
  Sentry::instance = &s;
  s.post = post;
  auto flare = std::make_shared<Prefab>();
  flare->name = "Flare";
  s.flare = flare;
  // Objects and prefabs answer with their names, and a vector with its length: `rounds` holds four
  // numbers and reads 4. Integers come back as long long, hence the LL. 2.5 is exact in a float,
  // so it compares equal once widened.
  const struct {
    const char* name;
    StateValue value;
  } cases[] = {
      {"Sentry.instance", std::string("Sentry0")}, {"Sentry.alarms", 0LL},
      {"Sentry.awake", true},                      {"Sentry.shots", 3LL},
      {"Sentry.reach", 2.5},                       {"Sentry.callSign", std::string("north")},
      {"Sentry.post", std::string("Gate")},        {"Sentry.flare", std::string("Flare")},
      {"Sentry.rounds", 4LL},                      {"Sentry.mood", std::string("Alarmed")},
  };
  for (const auto& c : cases) {
    const StateAnswer a = Read(c.name);
    EXPECT_EQ(a.refusal, "") << c.name;
    EXPECT_EQ(a.value, c.value) << c.name;
  }
  // Null is a value of its own, the empty StateValue, and not a refusal.
  s.post = nullptr;
  s.flare = nullptr;
  Sentry::instance = nullptr;
  for (const char* unset : {"Sentry.post", "Sentry.flare", "Sentry.instance"})
    EXPECT_EQ(Read(unset).value, StateValue{}) << unset << " reads null once unset";
}

TEST_F(FieldTableTest, NoneOrSeveralLiveInstancesAreSaidSoWhileStaticsStillRead) {
  const struct {
    int sentries;
    bool firstHidden;
    const char* refusal;  // of Sentry.shots; empty: it reads
  } cases[] = {
      {0, false, "no live Sentry: Sentry.shots is read from the one live instance"},
      {3, false, "3 live Sentry: Sentry.shots is read from the one live instance"},
      // One never woken (its object was never active) is not live: the other one answers.
      {2, true, ""},
  };
  // Scenes are added in the order of the cases, so case k is scene k; Boot starts the first and
  // RequestLoad brings in the others.
  for (const auto& c : cases) AddScene(c.sentries, c.firstHidden);
  engine.Boot();
  for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
    SCOPED_TRACE(cases[k].sentries);
    if (k > 0) engine.RequestLoad(k);
    Frames(2);
    EXPECT_EQ(Read("Sentry.shots").refusal, cases[k].refusal);
    // In the last case the refusal is empty, so this set goes through and writes 5 to the one
    // woken sentry.
    EXPECT_EQ(StateRegistry::Set("Sentry.shots", 5LL), cases[k].refusal) << "a set is refused the same way";
    EXPECT_EQ(Read("Sentry.alarms").refusal, "") << "a static needs no instance";
  }
}

TEST_F(FieldTableTest, ARowMarkedNullWhenNoneReadsNullWithoutAnInstance) {
  Boot(0);
  // The same empty scene makes "Sentry.shots" refuse, so the null here comes from the row's mark
  // and not from the field.
  const StateAnswer a = Read("Sentry.score");
  EXPECT_EQ(a.refusal, "");
  EXPECT_EQ(a.value, StateValue{});
}

TEST_F(FieldTableTest, SettableRowsTakeOnlyTheirKindAndReadOnlyRowsRefuse) {
  Boot(1);
  EXPECT_EQ(StateRegistry::Set("Sentry.shots", 7LL), "");
  EXPECT_EQ(sentries[0]->shots, 7);
  // The row is settable, but a string is turned down even so; the kind is checked as well as the
  // permission.
  EXPECT_EQ(StateRegistry::Set("Sentry.shots", std::string("seven")), "expected an integer");
  EXPECT_EQ(StateRegistry::Set("Sentry.alarms", 2LL), "");
  EXPECT_EQ(Sentry::alarms, 2);
  // `reach` was declared with Field and not Settable, so even a number, its own kind, is refused.
  EXPECT_EQ(StateRegistry::Set("Sentry.reach", 1.0), "Sentry.reach can only be read");
}

}  // namespace
