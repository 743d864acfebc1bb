/*
 * Checks how fingers and the mouse reach on-screen controls, and when a panel counts as covering
 * the screen. The fixture builds a small canvas whose followers write into one shared list and
 * whose buttons write into another; a test drives the pointer and compares both lists with exact
 * expected ones. The scene is booted, stepped once and then taken up by a pointer refresh before
 * the first press. Whether touch controls are shown is static state, so it is reset around each
 * test. The last test stands apart and builds a fresh engine for each row of its table.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchOnly.h"

namespace {

// Writes down every pointer event it hears as "<name> <phase> <pointer> dx,dy".
class Follower : public PointerHandler {
 public:
  // Must be set before the first event, since OnPointer uses it without a check; Follow does that.
  // All followers share the fixture's list, so the order of events across controls can be compared
  // too.
  std::vector<std::string>* heard = nullptr;
  void OnPointer(const PointerEvent& e) override {
    const char* phase = e.phase == PointerEvent::Phase::Down ? "down" : e.phase == PointerEvent::Phase::Move ? "move" : "up";
    // The casts cut a delta towards zero, so 0.9 would read as 0; the tests here move by whole
    // units.
    heard->push_back(name() + " " + phase + " " + std::to_string(e.pointer) + " " +
                     std::to_string(static_cast<int>(e.delta.x)) + "," + std::to_string(static_cast<int>(e.delta.y)));
  }
};

// A phone's mission screen in miniature: a stick (with an arrow button as one of its parts) and
// a look pad that are touch controls, a fire button that follows its fingers and is a button
// too, and a pause button that is a plain button every player needs.
class TouchPointersTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TouchOnly::ResetForProcessStart();
    engine.AddScene("Start", [this](Scene& s) {
      GameObject* canvas = s.CreateRoot("Canvas");
      canvas->AddComponent<RectTransform>()->Stretch();
      GameObject* touch = Place(canvas->AddChild("TouchControls"), {960, 540}, {1920, 1080});
      // The pad spans x 960 to 1920 over the full height, so Fire (x 1600 to 1800) and Pause (x
      // 1780 to 1900) lie on top of it. Both come later in the tree, and a press there is expected
      // to reach them and not the pad.
      GameObject* pad = Place(touch->AddChild("Pad"), {1440, 540}, {960, 1080});
      Follow(pad)->AddComponent<TouchOnly>();
      GameObject* stick = Panel(touch, "Stick", {200, 880}, {300, 300});
      Follow(stick)->AddComponent<TouchOnly>();
      // The centre counts from the stick's top-left corner at (50, 730), which puts the arrow at
      // (200, 780) on the canvas.
      Clickable(Follow(Panel(stick, "Arrow", {150, 50}, {100, 100})));
      GameObject* fire = Clickable(Follow(Panel(touch, "Fire", {1700, 880}, {200, 200})));
      fire->AddComponent<TouchOnly>();
      Clickable(Panel(canvas, "Pause", {1840, 70}, {120, 100}));
    });
    engine.Boot();
    Frames(1);
    pointer.Refresh();
  }
  // One test turns the static flag off, and it would otherwise outlive that test's fixture.
  void TearDown() override { TouchOnly::ResetForProcessStart(); }

  GameObject* Place(GameObject* g, Vector2 center, Vector2 size) {
    g->AddComponent<RectTransform>()->SetCentered(center, size);
    return g;
  }
  GameObject* Panel(GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
    GameObject* g = Place(parent->AddChild(name), center, size);
    g->AddComponent<Image>();
    return g;
  }
  GameObject* Follow(GameObject* g) {
    g->AddComponent<Follower>()->heard = &heard;
    return g;
  }
  GameObject* Clickable(GameObject* g) {
    g->AddComponent<Button>()->onClick.AddListener([this, g] { clicks.push_back(g->name); });
    return g;
  }
  std::vector<std::string> Names(const std::vector<UiItem>& items) const {
    std::vector<std::string> out;
    for (const UiItem& i : items) out.push_back(i.object->name);
    return out;
  }

  // The engine belongs to the base class, so it exists by the time this member is constructed from
  // it.
  PointerEvents pointer{engine};
  std::vector<std::string> heard, clicks;
};

// Deltas are counted per finger from its own last position: finger 2 goes from (1200, 500) to
// (1230, 490) and is heard as 30,-10, while finger 1 going from y 880 to 800 gives 0,-80. A lift
// sends a move and then the up, so even a still finger adds a 0,0 move. Pause has no follower and
// leaves nothing in heard.
TEST_F(TouchPointersTest, FingersHoldSeveralControlsAtOnceEachHearingOnlyItsOwn) {
  pointer.FingerDown(1, {200, 880});    // a thumb on the stick
  pointer.FingerDown(2, {1200, 500});   // a finger on the look pad
  pointer.FingerDown(3, {1700, 880});   // a third on fire
  pointer.FingerMove(2, {1230, 490});
  pointer.FingerMove(1, {200, 800});
  pointer.FingerDown(4, {1840, 70});    // pause tapped with all three still down
  pointer.FingerUp(4, {1840, 70});
  pointer.FingerUp(3, {1700, 880});
  pointer.FingerUp(2, {1230, 490});
  EXPECT_EQ(heard, (std::vector<std::string>{"Stick down 1 0,0", "Pad down 2 0,0", "Fire down 3 0,0",
                                             "Pad move 2 30,-10", "Stick move 1 0,-80", "Fire move 3 0,0",
                                             "Fire up 3 0,0", "Pad move 2 0,0", "Pad up 2 0,0"}));
  EXPECT_EQ(clicks, std::vector<std::string>{"Pause"})
      << "a control that follows its fingers takes no click from them; the plain button does";
  // Finger 1 was not lifted, so letting the others go must not release it.
  EXPECT_TRUE(pointer.down(1));
  EXPECT_FALSE(pointer.down(2));
}

// Arrow and Stick both carry a follower, yet a finger on the arrow is heard by Stick alone.
// Pointer::Click names its object directly and returns an empty string on success, or the reason
// for a refusal.
TEST_F(TouchPointersTest, APartOfAControlIsTheControlToAFingerAndStillAButtonToTheConsole) {
  pointer.FingerDown(7, {200, 780});  // on the stick's arrow
  pointer.FingerUp(7, {200, 780});
  EXPECT_EQ(heard, (std::vector<std::string>{"Stick down 7 0,0", "Stick move 7 0,0", "Stick up 7 0,0"}));
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(Pointer::Click(*engine.Find("Arrow"), CollectUi(engine)), "");
  EXPECT_EQ(clicks, std::vector<std::string>{"Arrow"});
}

TEST_F(TouchPointersTest, OnlyTheFirstFingerDownIsTheGamesMouse) {
  pointer.FingerDown(1, {200, 880});
  pointer.FingerDown(2, {1200, 500});
  pointer.FingerMove(2, {1300, 500});
  // Input is read only after a frame has run, here and after the lift below.
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 200) << "the second finger does not move the mouse";
  pointer.FingerUp(1, {200, 880});
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the first one lifted: the mouse is up, though a finger is down";
}

// Cancel gives each held control its up without the 0,0 move that a lift sends first. After that
// the fingers hold nothing, so the late lift of finger 2 must not give Fire a second up.
TEST_F(TouchPointersTest, ACancelLetsEveryFingerGoAndTheirLaterMovesReachNothing) {
  pointer.FingerDown(1, {200, 880});
  pointer.FingerDown(2, {1700, 880});
  pointer.Cancel();
  pointer.FingerMove(1, {200, 700});
  pointer.FingerUp(2, {1700, 880});
  EXPECT_EQ(heard, (std::vector<std::string>{"Stick down 1 0,0", "Fire down 2 0,0", "Stick up 1 0,0", "Fire up 2 0,0"}));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(TouchPointersTest, HiddenTouchControlsAreNeitherDrawnNorReachedButEverythingElseIs) {
  // The list is depth first: a parent before its children, siblings in the order they were added.
  ASSERT_EQ(Names(CollectUi(engine)),
            (std::vector<std::string>{"Canvas", "TouchControls", "Pad", "Stick", "Arrow", "Fire", "Pause"}));
  TouchOnly::shown = false;
  // Arrow has no TouchOnly of its own and goes with its parent Stick. TouchControls has none
  // either and stays.
  EXPECT_EQ(Names(CollectUi(engine)), (std::vector<std::string>{"Canvas", "TouchControls", "Pause"}));
  // What is on screen has changed, so the pointer is refreshed before it presses again.
  pointer.Refresh();
  pointer.Press({1700, 880});
  pointer.Release({1700, 880});
  EXPECT_TRUE(heard.empty() && clicks.empty()) << "the mouse goes through where fire would be";
  EXPECT_EQ(Pointer::Click(*engine.Find("Fire"), CollectUi(engine)), "'Fire' is not on screen");
  EXPECT_EQ(Pointer::Click(*engine.Find("Pause"), CollectUi(engine)), "");
  EXPECT_EQ(clicks, std::vector<std::string>{"Pause"});
}

TEST_F(TouchPointersTest, WithTheTouchControlsShownTheMouseIsOneMoreFingerOnThem) {
  pointer.Press({1200, 500});
  pointer.Move({1210, 520});
  pointer.Release({1210, 520});
  EXPECT_EQ(heard, (std::vector<std::string>{"Pad down " + std::to_string(PointerEvents::kMouse) + " 0,0",
                                             "Pad move " + std::to_string(PointerEvents::kMouse) + " 10,20",
                                             "Pad move " + std::to_string(PointerEvents::kMouse) + " 0,0",
                                             "Pad up " + std::to_string(PointerEvents::kMouse) + " 0,0"}));
}

// Which screens want the pointer: a cover over the whole canvas that takes it, with a control
// on it. The row's panel is laid over the screen above.
TEST_F(EngineTest, APanelIsUpWhenAWholeScreenCoverCarriesAControl) {
  struct Case {
    const char* row;
    Vector2 coverSize;
    bool coverPicture;  // takes the pointer
    bool control;       // a button on it
    bool up;
  } cases[] = {
      {"a briefing: a full cover with its play button", {1920, 1080}, true, true, true},
      {"a fade: a full cover with nothing on it", {1920, 1080}, true, false, false},
      {"a card with a button that leaves the view free", {800, 600}, true, true, false},
      {"a full-size group with no picture of its own", {1920, 1080}, false, true, false},
  };
  for (const Case& c : cases) {
    // Hides the fixture's engine, so no row sees objects left by the row before.
    Engine engine;
    engine.AddScene("Start", [&](Scene& s) {
      GameObject* canvas = s.CreateRoot("Canvas");
      canvas->AddComponent<RectTransform>()->Stretch();
      // This button stands outside the cover. In the fade row it must not be taken for the cover's
      // control, or the answer would turn true.
      GameObject* header = canvas->AddChild("PauseBtn");  // play's own controls come before
      header->AddComponent<RectTransform>()->SetCentered({1840, 70}, {120, 100});
      header->AddComponent<Button>();
      GameObject* cover = canvas->AddChild("Cover");
      // At 1920 by 1080 the cover fills the canvas exactly; at 800 by 600 it leaves x 0 to 560
      // free on its left.
      cover->AddComponent<RectTransform>()->SetCentered({960, 540}, c.coverSize);
      if (c.coverPicture) cover->AddComponent<Image>();
      if (c.control) {
        // The button is a grandchild of the cover, so looking at direct children alone would miss
        // it.
        GameObject* b = cover->AddChild("Card")->AddChild("Button");
        b->AddComponent<RectTransform>()->SetCentered({100, 100}, {100, 50});
        b->AddComponent<Button>();
      }
    });
    engine.Boot();
    engine.Step(1.0 / 60);
    EXPECT_EQ(ModalShown(CollectUi(engine)), c.up) << c.row;
  }
}

}  // namespace
