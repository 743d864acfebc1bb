/*
 * Puts fingers on the on-screen stick, look pad and buttons and checks what the game's input then
 * holds. Send builds a pointer event and calls the control itself; the controls feed KitInput
 * while the engine steps, and the InputReader on the player keeps what it saw in its frame. A test
 * therefore sends its events, steps with Frames, and reads reader->seen; the stick's push can be
 * read without a step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InputReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "kit/KitInput.h"
#include "kit/KitInputButton.h"
#include "kit/TouchLookPad.h"
#include "kit/TouchStick.h"

namespace {

// The stick spans 0–300 on both axes (its middle at 150,150, a 150 rim), the pad and the fire
// button anywhere: the controls are handed their fingers directly, as PointerEvents would.
class TouchControlsTest : public ::testing::Test {
 protected:
  TouchControlsTest() {
    // Time is static and carries over from earlier tests in the process, so it is reset before the
    // engine runs.
    Time::ResetForProcessStart();
    engine.AddScene("Range", [this](Scene& s) {
      GameObject* player = s.CreateRoot("Player");
      input = player->AddComponent<KitInput>();
      reader = player->AddComponent<InputReader>();
      reader->input = input;
      GameObject* ui = s.CreateRoot("UI");
      GameObject* stickObject = ui->AddChild("MoveButtons");
      stick = stickObject->AddComponent<TouchStick>();
      GameObject* knob = stickObject->AddChild("Knob");
      knob->AddComponent<RectTransform>()->SetCentered({150, 150}, {100, 100});
      stick->knob = knob;
      pad = ui->AddChild("LookPad")->AddComponent<TouchLookPad>();
      fire = ui->AddChild("FireButton")->AddComponent<KitInputButton>();
      aim = ui->AddChild("AimButton")->AddComponent<KitInputButton>();
      // The fire button is left at its default control, which the tests read as fireHeld.
      aim->control = KitControl::Aim;
    });
    engine.Boot();
    // One frame runs before any finger lands, so the tests meet controls that are already going.
    engine.Step(kFrame);
  }
  static constexpr double kFrame = 1.0 / 60;
  static constexpr UiRect kStick{0, 0, 300, 300};

  static void Send(PointerHandler& to, PointerEvent::Phase phase, long long finger, Vector2 at, Vector2 delta = {}) {
    PointerEvent e;
    e.phase = phase;
    e.pointer = finger;
    e.position = at;
    e.delta = delta;
    // Every control gets the stick's rectangle, the pad and buttons too; the pad's tests rely on
    // delta alone.
    e.rect = kStick;
    to.OnPointer(e);
  }
  static void Down(PointerHandler& to, long long finger, Vector2 at = {}) { Send(to, PointerEvent::Phase::Down, finger, at); }
  // The lift is sent at (0, 0), a corner of the stick, so a control that took it as a last move
  // would be caught.
  static void Up(PointerHandler& to, long long finger) { Send(to, PointerEvent::Phase::Up, finger, {}); }
  // The frame the controls write in and the one the readers see it in.
  void Frames(int n = 2) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  Engine engine;
  KitInput* input = nullptr;
  InputReader* reader = nullptr;
  TouchStick* stick = nullptr;
  TouchLookPad* pad = nullptr;
  KitInputButton *fire = nullptr, *aim = nullptr;
};

// The push is the thumb's offset over the 150 rim, less a dead zone of 0.15 and stretched back to
// 1. A thumb at 170 gives 20/150 = 0.13 and counts as nothing; at 225 it gives 0.5, so 0.35/0.85 =
// 0.41. Screen y grows downward, hence y = 0 is forward.
TEST_F(TouchControlsTest, TheStickWalksTheWayItIsPushedFromTheDeadZoneToTheRim) {
  const float diagonal = std::sqrt(0.5f);
  struct Case {
    const char* row;
    Vector2 thumb;
    float moveX, moveY;
  } cases[] = {
      {"in the middle", {150, 150}, 0, 0},
      {"inside the dead zone", {170, 150}, 0, 0},
      {"halfway to the right rim", {225, 150}, (0.5f - 0.15f) / 0.85f, 0},
      {"up at the rim: full speed forward", {150, 0}, 0, 1},
      {"down at the rim: full speed back", {150, 300}, 0, -1},
      {"far past the rim, up and right: still full speed", {450, -150}, diagonal, diagonal},
  };
  for (const Case& c : cases) {
    Down(*stick, 1, c.thumb);
    EXPECT_NEAR(stick->push().x, c.moveX, 1e-5) << c.row;
    EXPECT_NEAR(stick->push().y, c.moveY, 1e-5) << c.row;
    // Lets go so that the next row's touch can take the stick again.
    Up(*stick, 1);
  }
}

TEST_F(TouchControlsTest, OneThumbDrivesTheStickUntilItLiftsAndTheKnobFollowsWithinTheRim) {
  Down(*stick, 1, {150, 0});
  Down(*stick, 2, {300, 150});  // a second finger is no second thumb
  Send(*stick, PointerEvent::Phase::Move, 2, {0, 150});
  Frames();
  EXPECT_FLOAT_EQ(reader->seen.moveY, 1.f);
  EXPECT_FLOAT_EQ(reader->seen.moveX, 0.f);
  EXPECT_EQ(stick->knob->GetComponent<RectTransform>()->anchoredPosition.y, 0.f) << "knob 150 up from its middle";

  Up(*stick, 2);
  // This is 750 above the middle, five times the rim; both the push and the knob must stop at the
  // rim.
  Send(*stick, PointerEvent::Phase::Move, 1, {150, -600});
  Frames();
  EXPECT_FLOAT_EQ(reader->seen.moveY, 1.f) << "still the first thumb's";
  EXPECT_EQ(stick->knob->GetComponent<RectTransform>()->anchoredPosition.y, 0.f) << "the knob stays on the rim";

  Up(*stick, 1);
  Frames();
  EXPECT_FLOAT_EQ(reader->seen.moveY, 0.f) << "let go, the player stops";
  EXPECT_EQ(stick->knob->GetComponent<RectTransform>()->anchoredPosition.y, 150.f);
  EXPECT_EQ(input->state.moveY, 0.f) << "between frames only what the app set";
}

// Travel of all fingers adds up: 30 + 10 across, and -10 down the screen becomes +10 of look.
TEST_F(TouchControlsTest, FingersDraggedOverTheLookPadTurnByTheirTravelOnce) {
  Down(*pad, 1);
  Down(*pad, 2);
  Send(*pad, PointerEvent::Phase::Move, 1, {}, {30, -10});
  Send(*pad, PointerEvent::Phase::Move, 2, {}, {10, 0});
  Frames();
  EXPECT_FLOAT_EQ(reader->seen.lookX, 40 * pad->unitsPerPoint);
  EXPECT_FLOAT_EQ(reader->seen.lookY, 10 * pad->unitsPerPoint) << "pushed up looks up";
  Frames(1);
  EXPECT_EQ(reader->seen.lookX, 0.f) << "a finger resting on the pad does not turn";
}

TEST_F(TouchControlsTest, FireHoldsWhileAnyFingerOnItIsDownAndAShortTouchFiresOnce) {
  Down(*fire, 1);
  Down(*fire, 2);
  Frames();
  EXPECT_TRUE(reader->seen.fireHeld);
  Up(*fire, 1);
  Frames();
  EXPECT_TRUE(reader->seen.fireHeld) << "the other finger still holds it";
  Up(*fire, 2);
  Frames();
  EXPECT_FALSE(reader->seen.fireHeld);

  Down(*fire, 3);
  Up(*fire, 3);  // down and up between two frames
  int firing = 0;
  // Watches more frames than the shot needs, so a touch that was lost (0) or stuck (up to 4) fails
  // alike.
  for (int k = 0; k < 4; ++k) {
    engine.Step(kFrame);
    firing += reader->seen.fireHeld;
  }
  EXPECT_EQ(firing, 1);

  Down(*fire, 4);
  // No Up is ever sent for finger 4, so hiding the button has to clear the hold by itself.
  fire->gameObject().SetActive(false);  // hidden under a finger: it lets go
  fire->gameObject().SetActive(true);
  Frames();
  EXPECT_FALSE(reader->seen.fireHeld);
}

TEST_F(TouchControlsTest, AimSwitchesAsTheFingerLands) {
  Down(*aim, 1);
  Frames();
  EXPECT_TRUE(reader->seen.aimHeld);
  Up(*aim, 1);
  Frames();
  EXPECT_TRUE(reader->seen.aimHeld) << "switched on, not held";
  // The switch is made on Down, so a touch that begins and ends between two frames still counts.
  Down(*aim, 1);
  Up(*aim, 1);
  Frames();
  EXPECT_FALSE(reader->seen.aimHeld);
}

}  // namespace
