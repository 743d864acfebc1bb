/*
 * Drives the start-up flow on a simulated clock and checks which panel shows, what is stored and
 * which scene is active. The scene builders registered in the fixture's constructor fill its
 * pointers, so a test prepares the store first, then boots, advances time and clicks. Timed checks
 * sit just before and just after a deadline. The last two tests build scenes of their own, one
 * with no panels wired and one with just a link button.
 */
#include <limits>

#include "FrontendFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/MainLoadingSlider.h"
#include "frontend/PP_URL.h"
#include "frontend/StartImagecontroller.h"
#include "game/StoredKeys.h"

namespace {

constexpr const char* kPolicy = "https://redmarch.example/privacy";

// The operation is looked up by name at click time, so a misspelt name goes unnoticed until a test
// clicks. The lambda keeps the raw target pointer, which must outlive the button.
void Bind(GameObject* object, Component* target, const char* operation) {
  object->AddComponent<Button>()->onClick.AddListener(
      [target, operation] { target->FindOperation(operation)->Call(OperationArg{}); });
}

// The start scene as the game wires it: intro, consent panel with Agree and the policy link, and
// the loading panel whose bar takes the player to the menu in two seconds.
class StartUpTest : public FrontendTest {
 protected:
  StartUpTest() {
    Scene("Start", [this](::Scene& s) {
      controller = s.CreateRoot("StartImagecontroller")->AddComponent<StartImagecontroller>();
      controller->Ani = s.CreateRoot("Ani");
      controller->PP = s.CreateRoot("PP");
      controller->Load = s.CreateRoot("Load");
      controller->privacyPolicyUrl = kPolicy;
      agree = controller->PP->AddChild("Agree");
      Bind(agree, controller, "Btn_Agree");
      policy = controller->PP->AddChild("Policy");
      Bind(policy, controller, "Btn_PP");
      auto* bar = controller->Load->AddComponent<MainLoadingSlider>();
      bar->loading = controller->Load->AddChild("loading")->AddComponent<Slider>();
      bar->loadingpercent = controller->Load->AddChild("loadingpercent")->AddComponent<Text>();
      bar->time = 2;
      bar->sceneName = "MainMenu";
    });
    // Counting builds lets a test tell one load of the menu from a repeated one, which the active
    // scene's name alone would not show.
    Scene("MainMenu", [this](::Scene&) { ++menuBuilds; });
  }

  // Which of the three panels shows, as "Ani", "PP", "Load", or "" for none, "+" joined.
  std::string Showing() const {
    // Joining the names makes an overlap fail a comparison with a single panel: intro and consent
    // both active give "Ani+PP".
    std::string out;
    for (GameObject* panel : {controller->Ani, controller->PP, controller->Load})
      if (panel->activeSelf()) out += (out.empty() ? "" : "+") + panel->name;
    return out;
  }

  // Null until the Start builder runs, and to be used only while Start is the active scene.
  StartImagecontroller* controller = nullptr;
  GameObject* agree = nullptr;
  GameObject* policy = nullptr;
  int menuBuilds = 0;
};

TEST_F(StartUpTest, FreshStoreShowsTheIntroForThreeSecondsThenWaitsForConsent) {
  Boot();
  EXPECT_EQ(Showing(), "Ani");
  EXPECT_FALSE(Pointer::Click(*agree).empty()) << "Agree must not be reachable during the intro";

  // 2.95 and then 0.1 seconds brackets the three-second mark at 3.05, leaving a small margin for
  // frame steps on either side.
  Seconds(2.95);
  EXPECT_EQ(Showing(), "Ani");
  Seconds(0.1);
  EXPECT_EQ(Showing(), "PP");

  Seconds(30);
  EXPECT_EQ(Showing(), "PP");
  EXPECT_EQ(ActiveScene(), "Start");
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::PP), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LevelScore), 0);
}

TEST_F(StartUpTest, StoredConsentNeverShowsThePanelAndLoadsTheMenu) {
  PlayerPrefs::SetInt(StoredKeys::PP, 1);
  Boot();
  bool consentSeen = false;
  // Steps frame by frame so that even a single frame of the consent panel is caught. The scene is
  // tested again after each step because that step may have loaded the menu, leaving the
  // controller's panels unusable. The 1e-9 slack keeps rounding in the summed time from adding an
  // extra frame.
  auto watch = [&](double seconds) {
    const double end = Time::unscaledTime + seconds;
    while (Time::unscaledTime < end - 1e-9 && ActiveScene() == "Start") {
      engine.Step(kFrame);
      if (ActiveScene() == "Start") consentSeen |= controller->PP->activeSelf();
    }
  };
  watch(2.95);
  EXPECT_EQ(Showing(), "Ani");
  watch(0.1);
  EXPECT_EQ(Showing(), "Load");
  watch(10);
  EXPECT_FALSE(consentSeen);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(menuBuilds, 1);
  // Consent given on an earlier install does not grant the starting cash again.
  EXPECT_FALSE(PlayerPrefs::HasKey(StoredKeys::LevelScore));
}

class AgreeTest : public StartUpTest, public ::testing::WithParamInterface<int> {};

TEST_P(AgreeTest, GrantsExactly100CashWhateverTheStoreHeldThenLoads) {
  PlayerPrefs::SetInt(StoredKeys::LevelScore, GetParam());
  Boot();
  Seconds(3.05);
  ASSERT_EQ(Pointer::Click(*agree), "");
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::PP), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LevelScore), 100);
  EXPECT_EQ(Showing(), "Load");
  // Half a second more than the bar's two.
  Seconds(2.5);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(menuBuilds, 1);
}

// The grant must replace the held amount, not add to it: 5000 would otherwise end as 5100, and the
// largest int would overflow.
INSTANTIATE_TEST_SUITE_P(HeldCash, AgreeTest,
                         ::testing::Values(0, 5000, -250, 100, std::numeric_limits<int>::max()));

TEST_F(StartUpTest, PolicyLinkOpensThePrivacyAddress) {
  Boot();
  Seconds(3.05);
  ASSERT_EQ(Pointer::Click(*policy), "");
  EXPECT_EQ(Device::lastOpenedUrl(), kPolicy);
  EXPECT_EQ(Showing(), "PP") << "reading the policy is not consent";
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::PP), 0);
}

TEST_F(StartUpTest, ShowingTheScreenAgainRestartsTheIntro) {
  Boot();
  Seconds(2);
  controller->gameObject().SetActive(false);
  controller->gameObject().SetActive(true);
  Seconds(1.5);  // past the first showing's three seconds
  EXPECT_EQ(Showing(), "Ani");
  // 1.5 + 1.6 makes 3.1 seconds since the second showing, just past a full intro.
  Seconds(1.6);
  EXPECT_EQ(Showing(), "PP");
}

TEST_F(FrontendTest, StartUpWithoutPanelsReturnsQuietlyFromEveryStep) {
  StartImagecontroller* c = nullptr;
  Scene("Start", [&](::Scene& s) { c = s.CreateRoot("C")->AddComponent<StartImagecontroller>(); });
  Boot();
  Seconds(3.05);
  for (const char* op : {"Btn_PP", "ShowConsentOrLoading", "ShowLoading", "Btn_Agree"})
    EXPECT_EQ(c->FindOperation(op)->Call(OperationArg{}), "") << op;
  // Consent is stored even with no loading panel to show afterwards.
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::PP), 1);
}

struct LinkCase {
  const char* URL;
  const char* privacyPolicyUrl;
  const char* opened;
};

TEST_F(FrontendTest, LinkButtonFallsBackToThePrivacyPolicy) {
  const LinkCase cases[] = {
      {"https://redmarch.example/more-games", kPolicy, "https://redmarch.example/more-games"},
      {"", kPolicy, kPolicy},
      {"", "", ""},  // nothing to open: refused with a log line, nothing handed to the browser
  };
  PP_URL* link = nullptr;
  Scene("Start", [&](::Scene& s) { link = s.CreateRoot("PP_URL")->AddComponent<PP_URL>(); });
  Boot();
  for (const LinkCase& c : cases) {
    // Clears the address opened by the previous case; otherwise the last case, which opens
    // nothing, would still read the policy address from the second.
    Device::ResetForProcessStart();
    link->URL = c.URL;
    link->privacyPolicyUrl = c.privacyPolicyUrl;
    EXPECT_EQ(link->FindOperation("Link_PP")->Call(OperationArg{}), "");
    EXPECT_EQ(Device::lastOpenedUrl(), c.opened) << "URL \"" << c.URL << "\"";
  }
}

}  // namespace
