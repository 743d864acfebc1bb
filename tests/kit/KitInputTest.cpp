/*
 * Presses on-screen buttons between frames of a small scene and checks how those taps combine with
 * input the app writes itself. `input->state` is where the app writes and what is left after a
 * frame, while `reader->seen` is a copy taken during the frame, so a tap can show in the second
 * and be gone from the first. A tap needs two steps to appear in `seen`, which is why the tests
 * step at least twice before they look.
 */
#include <gtest/gtest.h>

#include "InputReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "kit/KitInput.h"
#include "kit/KitInputButton.h"

namespace {

class KitInputTest : public ::testing::Test {
 protected:
  KitInputTest() {
    Time::ResetForProcessStart();
    engine.AddScene("Range", [this](Scene& s) {
      GameObject* player = s.CreateRoot("Player");
      input = player->AddComponent<KitInput>();
      reader = player->AddComponent<InputReader>();
      reader->input = input;
      GameObject* ui = s.CreateRoot("UI");
      fire = ui->AddChild("FireButton")->AddComponent<KitInputButton>();
      fire->control = KitControl::Fire;
      aim = ui->AddChild("AimButton")->AddComponent<KitInputButton>();
      aim->control = KitControl::Aim;
      jump = ui->AddChild("JumpButton")->AddComponent<KitInputButton>();
      jump->control = KitControl::Jump;
      forward = ui->AddChild("MoveForward")->AddComponent<KitInputButton>();
      forward->control = KitControl::Forward;
    });
    engine.Boot();
    engine.Step(kFrame);
  }
  static constexpr double kFrame = 1.0 / 60;

  Engine engine;
  KitInput* input = nullptr;
  InputReader* reader = nullptr;
  KitInputButton *fire = nullptr, *aim = nullptr, *jump = nullptr, *forward = nullptr;
};

// The buttons sit after the player, so a tap reaches the readers one frame later, for one frame.
TEST_F(KitInputTest, ATapHoldsForOneFrameAndLeavesTheStateAsTheAppLeftIt) {
  fire->Press();
  forward->Press();
  // `fireHeld` adds 0 or 1 a frame, so four steps cover the frame of delay and would show a tap
  // that held too long as 2 or more.
  int firing = 0;
  for (int k = 0; k < 4; ++k) {
    engine.Step(kFrame);
    firing += reader->seen.fireHeld;
    if (reader->seen.fireHeld) {
      EXPECT_FLOAT_EQ(reader->seen.moveY, 1.f);
    }
  }
  EXPECT_EQ(firing, 1);
  EXPECT_FALSE(input->state.fireHeld) << "between frames only what the app set";
  EXPECT_EQ(input->state.moveY, 0.f);
}

TEST_F(KitInputTest, OnScreenAndAppInputAddUpAndTheAppsHoldOutlastsTheButtons) {
  input->state.moveY = 1;     // a key held
  input->state.aimHeld = true;
  forward->Press();
  engine.Step(kFrame);
  engine.Step(kFrame);
  // The app's 1 and the button's 1 would make 2, so this shows the limit; further down, -1 and 1
  // cancel to 0.
  EXPECT_FLOAT_EQ(reader->seen.moveY, 1.f) << "held within -1 and 1";
  input->state.moveY = -1;
  forward->Press();
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(reader->seen.moveY, 0.f);
  EXPECT_TRUE(reader->seen.aimHeld);
  EXPECT_TRUE(input->state.aimHeld);
}

TEST_F(KitInputTest, AimSwitchesOnATapAndJumpPressesOnce) {
  aim->Press();
  int jumps = 0;
  jump->Press();
  for (int k = 0; k < 5; ++k) {
    engine.Step(kFrame);
    jumps += reader->seen.jumpPress;
  }
  EXPECT_EQ(jumps, 1);
  EXPECT_TRUE(reader->seen.aimHeld) << "still aiming five frames on";
  aim->Press();
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_FALSE(reader->seen.aimHeld);
  // A third tap would switch the aim on again; hiding the button before the next step has to
  // cancel it.
  aim->Press();
  aim->gameObject().SetActive(false);  // a hidden button lets go
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_FALSE(reader->seen.aimHeld);
}

}  // namespace
