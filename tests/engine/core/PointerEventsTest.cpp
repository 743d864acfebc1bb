#include <optional>

#include "EngineFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EscapeButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// A small screen: a backdrop, a button with a caption, a label lying over a second button, a
// pulsing button, a slider, a toggle, a scroll view of five items with its bar, and a modal
// cover (hidden) with its own close button over a back button.
class PointerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.AddScene("Start", [this](Scene& s) {
      GameObject* canvas = s.CreateRoot("Canvas");
      canvas->AddComponent<RectTransform>()->Stretch();
      Panel(canvas, "Backdrop", {960, 540}, {1920, 1080});
      Clickable(Panel(canvas, "Play", {300, 200}, {200, 100}));
      Place(canvas->AddChild("Caption"), {300, 200}, {200, 100})->AddComponent<Text>()->text = "Play";
      Clickable(Panel(canvas, "Under", {700, 200}, {200, 100}));
      Place(canvas->AddChild("Label"), {700, 200}, {400, 200})->AddComponent<Text>()->text = "over";
      GameObject* pulse = Clickable(Panel(canvas, "Pulse", {1100, 200}, {100, 100}));
      pulse->transform().localScale = {1.5f, 1.5f, 1};
      Clickable(Panel(canvas, "Locked", {1500, 200}, {200, 100}))->GetComponent<Button>()->interactable = false;

      slider = Panel(canvas, "Slider", {500, 500}, {400, 40})->AddComponent<Slider>();
      slider->maxValue = 2;
      toggle = Panel(canvas, "Toggle", {1000, 500}, {100, 50})->AddComponent<Toggle>();

      GameObject* view = Panel(canvas, "View", {960, 800}, {1000, 200});
      GameObject* content = Place(view->AddChild("Content"), {750, 100}, {1500, 200});
      for (int i = 0; i < 5; ++i)
        Clickable(Panel(content, "Item" + std::to_string(i), {150.f + 300.f * i, 100}, {280, 180}));
      GameObject* barObject = Panel(canvas, "Bar", {960, 950}, {1000, 20});
      bar = barObject->AddComponent<Scrollbar>();
      scroll = view->AddComponent<ScrollRect>();
      scroll->content = content;
      scroll->horizontalScrollbar = barObject;
      scroll->Apply();

      OnBack(Clickable(Panel(canvas, "Back", {100, 1000}, {150, 80})));
      modal = Panel(canvas, "Modal", {960, 540}, {1920, 1080});
      OnBack(Clickable(Panel(modal, "Close", {960, 540}, {200, 100})));
      modal->SetActive(false);
    });
    engine.Boot();
    Frames(1);
    pointer.Refresh();
  }

  GameObject* Place(GameObject* g, Vector2 center, Vector2 size) {
    g->AddComponent<RectTransform>()->SetCentered(center, size);
    return g;
  }
  GameObject* Panel(GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
    GameObject* g = Place(parent->AddChild(name), center, size);
    g->AddComponent<Image>();
    return g;
  }
  GameObject* Clickable(GameObject* g) {
    g->AddComponent<Button>()->onClick.AddListener([this, g] { clicks.push_back(g->name); });
    return g;
  }
  GameObject* OnBack(GameObject* g) {
    g->AddComponent<EscapeButton>();
    return g;
  }
  void Tap(Vector2 p) {
    pointer.Press(p);
    pointer.Release(p);
  }
  std::string ControlAt(Vector2 p) {
    pointer.Move(p);
    return pointer.hovered() ? pointer.hovered()->name : "";
  }

  PointerEvents pointer{engine};
  std::vector<std::string> clicks;
  Slider* slider = nullptr;
  Toggle* toggle = nullptr;
  Scrollbar* bar = nullptr;
  ScrollRect* scroll = nullptr;
  GameObject* modal = nullptr;
};

TEST_F(PointerTest, APointReachesTheControlDrawnOnTopOfIt) {
  struct Case {
    Vector2 at;
    const char* control;
  } cases[] = {
      {{300, 200}, "Play"},     // through its caption, which is text only
      {{399, 249}, "Play"},     // last pixel inside
      {{401, 200}, ""},         // just outside: the backdrop takes it but is no control
      {{700, 200}, "Under"},    // a label lying over a button lets the click through
      {{1160, 200}, "Pulse"},   // outside its laid-out 100 px but inside its 1.5× pulse
      {{1500, 200}, "Locked"},  // found, though it will not take the click
      {{500, 800}, "Item0"},    // inside the scroll view
      {{300, 800}, ""},         // Item2 lies here on the content, but the view cuts it off
      {{960, 950}, "Bar"},
  };
  for (const Case& c : cases) EXPECT_EQ(ControlAt(c.at), c.control) << c.at.x << "," << c.at.y;
}

TEST_F(PointerTest, AClickIsAPressAndAReleaseOnTheSameButton) {
  Tap({300, 200});
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

  pointer.Press({300, 200});
  pointer.Move({700, 200});
  EXPECT_EQ(pointer.pressed(), nullptr) << "the pressed look goes when the pointer leaves";
  pointer.Release({700, 200});
  Tap({1500, 200});
  EXPECT_EQ(clicks.size(), 1u) << "dragged off, and a locked button: no clicks";
}

TEST_F(PointerTest, ACancelledPressClicksNothingWhenItIsLetGo) {
  pointer.Press({300, 200});
  pointer.Cancel();
  EXPECT_EQ(pointer.pressed(), nullptr);
  EXPECT_EQ(pointer.hovered(), nullptr);
  pointer.Release({300, 200});
  EXPECT_TRUE(clicks.empty());
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the game sees the button let go";
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "and not held any longer";

  Tap({300, 200});  // the next press is a click as ever
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(PointerTest, AShownCoverTakesClicksMeantForWhatLiesBeneath) {
  modal->SetActive(true);
  pointer.Refresh();
  Tap({300, 200});
  Tap({960, 540});
  EXPECT_EQ(clicks, std::vector<std::string>{"Close"});
}

TEST_F(PointerTest, SlidersFollowTheDragAndTogglesFlipOnATap) {
  pointer.Press({400, 500});  // a quarter along
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  pointer.Move({900, 500});  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 2.f);
  pointer.Release({900, 500});

  const bool before = toggle->isOn();
  Tap({1000, 500});
  EXPECT_NE(toggle->isOn(), before);
}

TEST_F(PointerTest, ASwipeScrollsTheViewInsteadOfPressingTheItemUnderIt) {
  // Content 1500 wide in a 1000 view: the bar's range moves it 500 px.
  ASSERT_FLOAT_EQ(scroll->ScrollRange(), 500.f);
  pointer.Press({800, 800});
  pointer.Move({795, 800});  // within the click slack
  pointer.Move({550, 800});  // 250 px left: half the range
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4);
  pointer.Release({550, 800});
  EXPECT_TRUE(clicks.empty());
  Frames(1);  // the content follows the bar
  pointer.Refresh();

  Tap({960, 800});  // Item2's middle (750 on the content) now sits mid-view
  EXPECT_EQ(clicks, std::vector<std::string>{"Item2"});
  pointer.Wheel({960, 800}, -2);
  EXPECT_NEAR(bar->value(), 0.7f, 1e-4);
}

TEST_F(PointerTest, TheBackKeyPressesTheTopShownBackButton) {
  EXPECT_TRUE(pointer.Back());
  modal->SetActive(true);
  pointer.Refresh();
  EXPECT_TRUE(pointer.Back());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Close"}));
}

TEST_F(EngineTest, TheBackKeyDoesNothingWhereNoBackButtonIsShown) {
  engine.AddScene("Empty", [](Scene& s) { s.CreateRoot("Canvas")->AddComponent<RectTransform>()->Stretch(); });
  engine.Boot();
  Frames(1);
  PointerEvents pointer(engine);
  pointer.Refresh();
  EXPECT_FALSE(pointer.Back());
}

}  // namespace

namespace {

// A back button with a picture of its own, a second back button in the far corner drawn before
// it, and a panel drawn after both that each row places, shows or hides: the loading screen that
// comes up over a menu.
class ReachTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.AddScene("Start", [this](Scene& s) {
      GameObject* canvas = s.CreateRoot("Canvas");
      canvas->AddComponent<RectTransform>()->Stretch();
      Button(canvas, "Lower", {1800, 1000});
      back = Button(canvas, "Back", {200, 100});
      icon = back->AddChild("Icon");
      icon->AddComponent<RectTransform>()->Stretch();
      icon->AddComponent<Image>()->sprite = "arrow";
      cover = canvas->AddChild("Loading");
      cover->AddComponent<RectTransform>();
      cover->AddComponent<Image>();
    });
    engine.Boot();
    Frames(1);
  }

  GameObject* Button(GameObject* parent, const std::string& name, Vector2 center) {
    GameObject* g = parent->AddChild(name);
    g->AddComponent<RectTransform>()->SetCentered(center, {200, 100});
    g->AddComponent<Image>();
    g->AddComponent<::Button>()->onClick.AddListener([this, name] { clicks.push_back(name); });
    g->AddComponent<EscapeButton>();
    return g;
  }

  std::vector<std::string> clicks;
  GameObject* back = nullptr;
  GameObject* icon = nullptr;
  GameObject* cover = nullptr;
};

TEST_F(ReachTest, ABackButtonIsPressedOnlyWhereAPlayerCouldReachIt) {
  // The button spans x 100–300, y 50–150.
  struct Case {
    const char* row;
    Vector2 at;  // the button's centre
    bool icon;   // its own picture over the whole of it
    Vector2 coverCenter, coverSize;
    bool coverShown;
    bool interactable;
    const char* why;  // empty: reachable
  } cases[] = {
      {"nothing over it", {200, 100}, false, {1000, 500}, {200, 200}, true, true, ""},
      {"its own picture over all of it", {200, 100}, true, {1000, 500}, {200, 200}, true, true, ""},
      {"a full-screen cover drawn after it", {200, 100}, true, {960, 540}, {1920, 1080}, true, true,
       "'Back' is covered by 'Loading'"},
      {"a panel laid exactly over it", {200, 100}, false, {200, 100}, {200, 100}, true, true,
       "'Back' is covered by 'Loading'"},
      // The middle is covered; the right quarter is not.
      {"a panel over all but its right edge", {200, 100}, false, {125, 540}, {250, 1080}, true, true, ""},
      {"the full-screen cover hidden", {200, 100}, true, {960, 540}, {1920, 1080}, false, true, ""},
      {"moved off the canvas", {-400, -400}, false, {1000, 500}, {200, 200}, false, true, "'Back' is not on screen"},
      {"locked, under a cover: the lock is the reason", {200, 100}, false, {960, 540}, {1920, 1080}, true, false,
       "the button of 'Back' is not interactable"},
  };
  PointerEvents pointer(engine);
  for (const Case& c : cases) {
    back->GetComponent<RectTransform>()->SetCentered(c.at, {200, 100});
    back->GetComponent<::Button>()->interactable = c.interactable;
    icon->SetActive(c.icon);
    cover->GetComponent<RectTransform>()->SetCentered(c.coverCenter, c.coverSize);
    cover->SetActive(c.coverShown);
    const bool reachable = std::string(c.why).empty();
    const std::vector<std::string> pressed = reachable ? std::vector<std::string>{"Back"} : std::vector<std::string>{};

    clicks.clear();
    EXPECT_EQ(Pointer::Click(*back, CollectUi(engine)), c.why) << c.row;
    EXPECT_EQ(clicks, pressed) << c.row;

    clicks.clear();
    pointer.Refresh();
    EXPECT_EQ(pointer.Back(), reachable) << c.row;
    EXPECT_EQ(clicks, pressed) << c.row << ": the back key tries the top back button only, never the one below";
  }
}

}  // namespace
