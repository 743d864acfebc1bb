#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MissionScene.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshShape.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/GlobalScripts.h"
#include "game/StoredKeys.h"
#include "scenes/BuildList.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The shipped scenes from a fresh launch, opened one at a time.
class FrontEndLook : public ::testing::Test {
 protected:
  FrontEndLook() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    RegisterScenes(engine, std::make_shared<const GameContent>(Content()));
  }
  ~FrontEndLook() override { PlayerPrefs::Use(nullptr); }

  void Open(int index) {
    engine.Boot(index);
    engine.Step(kFrame);
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  GameObject& Object(const std::string& name) {
    GameObject* g = name.find('/') != std::string::npos ? engine.FindPath(name) : engine.FindAny(name);
    if (!g) throw std::runtime_error("no object " + name);
    return *g;
  }
  std::string TextOf(const std::string& name) { return Object(name).GetComponent<Text>()->text; }
  void Click(const std::string& name) { ASSERT_EQ(Pointer::Click(Object(name), CollectUi(engine)), "") << name; }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
};

TEST_F(FrontEndLook, TheIntroBarIsFullAsTheIntroGivesWay) {
  Open(0);
  const Slider* bar = Object("IntroBar").GetComponent<Slider>();
  float last = 0;
  int frames = 1;
  for (; Object("Ani").activeSelf(); ++frames) {
    last = bar->value();
    if (frames == 90) {
      EXPECT_NEAR(bar->value(), 0.5f, 0.01f) << "half way through the intro";
      EXPECT_EQ(TextOf("IntroPercent"), "50%");
    }
    engine.Step(kFrame);
  }
  EXPECT_EQ(frames, 181) << "the intro lasts its three seconds";
  EXPECT_FLOAT_EQ(last, 1.f);
  EXPECT_TRUE(Object("PP").activeSelf());
}

// Cash is what the store holds, on every screen that shows it, and a purchase shows at once.
TEST_F(FrontEndLook, TheMenuAndTheShopShowTheCashTheStoreHolds) {
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 2500);
  Open(1);
  EXPECT_EQ(TextOf("Canvas/mainMenu/MenuCash/CashAmount"), "2500");
  Click("Play");
  engine.Step(kFrame);
  EXPECT_EQ(TextOf("Canvas/modePanel/modes/ModesCash/CashAmount"), "2500");
  Click("Mode4");
  Click("LaunchMission");
  engine.Step(kFrame);
  EXPECT_EQ(TextOf("Canvas/lvlSelection/LevelsCash/CashAmount"), "2500");

  SceneManager::LoadScene("WeaponSlection");
  Frames(2);
  EXPECT_EQ(TextOf("Canvas/ShopCash/CashAmount"), "2500");
  Click("DeagleThumb");
  Click("BuyButton");
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LevelScore), 1500);
  engine.Step(kFrame);
  EXPECT_EQ(TextOf("Canvas/ShopCash/CashAmount"), "1500");
}

// A dialog is a solid card on a dimmed screen: what lies under it shows darkened around the card,
// never through it, and the card keeps clear of the screen's title.
struct Modal {
  int scene;
  const char* panel;
  const char* card;   // its child
  const char* title;  // what the card must keep clear of, if anything
};

constexpr Modal kModals[] = {
    {0, "PP", "ConsentCard", nullptr},
    {1, "Setting", "SettingsCard", "Canvas/mainMenu/Title"},
    {1, "dialogexit", "Card", "Canvas/mainMenu/Title"},
    {1, "AdLoading", "Card", "Canvas/mainMenu/Title"},
    {1, "AlertPanel1", "Card", "Canvas/modePanel/modes/Title"},
    {1, "AlertPanel2", "Card", "Canvas/modePanel/modes/Title"},
    {1, "AlertPanel3", "Card", "Canvas/modePanel/modes/Title"},
    {3, "missionPanel", "BriefingCard", nullptr},
    {3, "pausedPanel", "PauseCard", nullptr},
    {3, "successPanel", "SuccessCard", nullptr},
    {3, "failedPanel", "FailureCard", nullptr},
    {3, "weaponsPanel", "WeaponsCard", nullptr},
    {4, "pausePanel", "PauseCard", nullptr},
};

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(FrontEndLook, DialogsAreSolidCardsOnADimmedScreenClearOfTheTitle) {
  PlayerPrefs::SetInt(StoredKeys::Mode, 4);
  int opened = -1;
  for (const Modal& m : kModals) {
    SCOPED_TRACE(m.panel);
    if (m.scene != opened) Open(opened = m.scene);
    GameObject& panel = Object(m.panel);
    GameObject* card = panel.FindChild(m.card);
    ASSERT_NE(card, nullptr) << "the card lies on its dimmed screen";

    const Image* dim = panel.GetComponent<Image>();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(panel.GetComponent<RectTransform>()->CanvasRect(), (UiRect{0, 0, kCanvasWidth, kCanvasHeight}));
    EXPECT_GT(dim->color.a, 0.3f) << "the screen under a dialog is dimmed";
    EXPECT_LT(dim->color.a, 1.f) << "and still seen";
    EXPECT_FLOAT_EQ(card->GetComponent<Image>()->color.a, 1.f) << "nothing shows through the card";
    if (m.title) {
      EXPECT_FALSE(Overlap(card->GetComponent<RectTransform>()->CanvasRect(),
                           Object(m.title).GetComponent<RectTransform>()->CanvasRect()));
    }
  }
}

// Nothing the player sees on the title or the mode panel paints the whole screen, so the 3D
// outpost shows behind them.
bool PaintsTheScreen(const std::vector<UiItem>& items) {
  for (const UiItem& item : items) {
    const Image* image = LiveWidget<Image>(*item.object);
    if (image && image->color.a > 0.f && item.rect.width >= kCanvasWidth && item.rect.height >= kCanvasHeight)
      return true;
  }
  return false;
}

int ShapesWithModel(const std::string& model) {
  int n = 0;
  for (const MeshShape* s : FindObjectsOfType<MeshShape>())
    if (s->model == model) ++n;
  return n;
}

// What the camera has in front of it, within its view's half-angle plus a margin.
bool InView(const Camera& camera, Vector3 point) {
  const Transform& eye = camera.transform();
  const Vector3 to = point - eye.position();
  const float ahead = Vector3::Dot(to, eye.forward());
  return ahead > 0 && ahead > 0.3f * to.magnitude();
}

TEST_F(FrontEndLook, TheMenuStandsOverAnOutpostIn3D) {
  Open(1);
  const Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject().name, "MenuCamera");
  EXPECT_EQ(RenderSettings::skybox.name, "MenuDusk");
  EXPECT_TRUE(RenderSettings::fog);
  for (const char* model : {"Container", "Crate", "Tower", "Helicopter"})
    EXPECT_GT(ShapesWithModel(model), 0) << model;
  int seen = 0;
  for (const MeshShape* s : FindObjectsOfType<MeshShape>()) seen += InView(*camera, s->transform().position());
  EXPECT_GE(seen, 12) << "the camera looks at the outpost";

  EXPECT_FALSE(PaintsTheScreen(CollectUi(engine))) << "title";
  Click("Play");
  engine.Step(kFrame);
  EXPECT_FALSE(PaintsTheScreen(CollectUi(engine))) << "mode panel";
  Click("Mode1");  // an alert dims the backdrop, as any dialog does
  EXPECT_TRUE(Object("AlertPanel1").activeSelf());

  // The helicopter circles, in real time.
  const Vector3 before = Object("Helicopter").transform().position();
  Frames(60);
  EXPECT_GT((Object("Helicopter").transform().position() - before).magnitude(), 1.f);
}

TEST_F(FrontEndLook, TheShopTurnsTheShownWeaponsModelAndSwapsItWithTheSelection) {
  Open(2);
  const Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject().name, "ShopCamera");
  EXPECT_FALSE(PaintsTheScreen(CollectUi(engine)));

  const auto shownModels = [&] {
    std::vector<std::string> out;
    for (const auto& child : Object("WeaponStand").children())
      if (child->activeSelf()) out.push_back(child->GetComponent<MeshShape>()->model);
    return out;
  };
  EXPECT_EQ(shownModels(), std::vector<std::string>{"PistolM1911"});
  EXPECT_TRUE(InView(*camera, Object("WeaponStand").transform().position()));

  const struct {
    const char* button;
    const char* model;
  } steps[] = {{"NextButton", "Deagle"},         {"NextButton", "AK47"}, {"SnipperThumb", "Snipper"},
               {"PreviousButton", "AK47_b"},    {"PistolM1911Thumb", "PistolM1911"}};
  for (const auto& step : steps) {
    Frames(30);  // the strip settles between presses, as it does for a player
    Click(step.button);
    EXPECT_EQ(shownModels(), std::vector<std::string>{step.model}) << step.button;
  }

  // The weapon turns in real time, even with the game all but stopped by the loading circle,
  // and the next one comes on side on again.
  const Quaternion sideOn = Quaternion::Euler(0, 90, 0);
  const Quaternion before = Object("PistolM1911Model").transform().localRotation;
  Time::timeScale = 0.0001f;
  Frames(120);
  const float turned = Quaternion::Angle(before, Object("PistolM1911Model").transform().localRotation);
  EXPECT_NEAR(turned, 50.f, 1.f) << "25 degrees a second for two seconds";
  Time::timeScale = 1;
  Click("NextButton");
  EXPECT_LT(Quaternion::Angle(sideOn, Object("DeagleModel").transform().localRotation), 0.1f);
  Frames(30);
  Click("PreviousButton");
  EXPECT_LT(Quaternion::Angle(sideOn, Object("PistolM1911Model").transform().localRotation), 0.1f);

  // Choosing the weapon clears the stand under the loading panel.
  Click("SelectButton");
  EXPECT_TRUE(shownModels().empty());
}

}  // namespace
