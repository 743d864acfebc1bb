/*
 * Feeds key, button, wheel and motion events to DesktopKitControls and checks what Fill writes
 * into a KitInputState, with each Fill standing for one frame. Held controls are written again by
 * each Fill until they are let go. Presses, the number and the look are handed over by one Fill
 * and are gone in the next.
 */
#include <gtest/gtest.h>

#include "app/DesktopKitControls.h"
#include "kit/KitInput.h"

namespace {

TEST(DesktopKitControlsTest, KeysHeldMoveAndStanceStayUntilLetGo) {
  DesktopKitControls controls;
  controls.Key(KeyCode::W, true);
  controls.Key(KeyCode::A, true);
  controls.Key(KeyCode::LeftShift, true);
  controls.Key(KeyCode::LeftControl, true);
  controls.MouseButton(0, true);
  controls.MouseButton(2, true);
  KitInputState s;
  for (int frame = 0; frame < 2; ++frame) {  // held controls read the same every frame
    controls.Fill(s);
    EXPECT_EQ(s.moveY, 1);
    EXPECT_EQ(s.moveX, -1);
    EXPECT_TRUE(s.sprintHeld && s.crouchHeld && s.fireHeld && s.aimHeld);
  }
  // W is still down, so S takes moveY from 1 to 0, while moveX is 0 because A was let go.
  controls.Key(KeyCode::S, true);  // both ways at once cancel out
  controls.Key(KeyCode::A, false);
  controls.MouseButton(0, false);
  controls.Fill(s);
  EXPECT_EQ(s.moveY, 0);
  EXPECT_EQ(s.moveX, 0);
  EXPECT_FALSE(s.fireHeld);
}

TEST(DesktopKitControlsTest, APressCountsInExactlyOneFrameHoweverShort) {
  struct Case {
    KeyCode key;
    bool KitInputState::*press;
  } cases[] = {{KeyCode::R, &KitInputState::reloadPress},   {KeyCode::Space, &KitInputState::jumpPress},
               {KeyCode::X, &KitInputState::dropPress},     {KeyCode::E, &KitInputState::nextPress},
               {KeyCode::Q, &KitInputState::previousPress}, {KeyCode::H, &KitInputState::holsterPress},
               {KeyCode::F, &KitInputState::usePress}};
  for (const Case& c : cases) {
    DesktopKitControls controls;
    controls.Key(c.key, true);
    controls.Key(c.key, false);  // down and up between two frames
    KitInputState s;
    controls.Fill(s);
    EXPECT_TRUE(s.*c.press) << static_cast<int>(c.key);
    KitInput().ClearPresses();
    // A fresh state, so a press left over in s cannot pass for a second one.
    KitInputState next;
    controls.Fill(next);
    EXPECT_FALSE(next.*c.press) << "a press is handed over once";
  }
}

TEST(DesktopKitControlsTest, NumbersWheelAndLookArriveOnceAndAddUp) {
  DesktopKitControls controls;
  controls.lookPerPoint = 0.5f;
  controls.Key(KeyCode::Alpha3, true);
  controls.Wheel(1);
  controls.Wheel(1);
  // The motions add up: x is (10 + 6) x 0.5 = 8, and y is (4 - 2) x 0.5 = 1 with its sign turned,
  // giving -1.
  controls.MouseMotion(10, 4);
  controls.MouseMotion(6, -2);
  KitInputState s;
  controls.Fill(s);
  EXPECT_EQ(s.number, 3);
  EXPECT_EQ(s.wheel, 2);
  EXPECT_FLOAT_EQ(s.lookX, 8);   // right turns right
  EXPECT_FLOAT_EQ(s.lookY, -1);  // the mouse pulled towards the player looks down
  KitInputState next;
  controls.Fill(next);
  EXPECT_EQ(next.number, 0);
  EXPECT_EQ(next.lookX, 0);
}

TEST(DesktopKitControlsTest, GHoldsTheOffHandGrenadeAndLosingFocusLetsGoOfAll) {
  DesktopKitControls controls;
  controls.Key(KeyCode::G, true);
  controls.MouseButton(0, true);
  KitInputState s;
  controls.Fill(s);
  EXPECT_TRUE(s.grenadeHeld);
  controls.ReleaseAll();
  // No release event came for G or the button, so ReleaseAll alone ended both holds. The same s is
  // filled again, so Fill must write false over the earlier true.
  controls.Fill(s);
  EXPECT_FALSE(s.grenadeHeld);
  EXPECT_FALSE(s.fireHeld);
}

}  // namespace
