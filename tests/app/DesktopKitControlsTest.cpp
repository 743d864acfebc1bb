/*
 * Feeds key, button, wheel and mouse events to DesktopKitControls and checks the KitInputState
 * that Fill writes, where each Fill stands for one frame. Held controls are reported in every
 * frame until released, presses in one frame only, and wheel and mouse movement are summed and
 * handed over once. Events wait between frames, so a release that follows its press too closely is
 * left for a later Fill. No window or game is needed.
 */
#include <gtest/gtest.h>

#include <vector>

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
  // W is still down, so forward and back add up to 0, while letting go of A brings the sideways
  // axis back to 0.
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
    // A pointer to member lets one loop check a different flag for each key.
    bool KitInputState::*press;
  } cases[] = {{KeyCode::R, &KitInputState::reloadPress},   {KeyCode::Space, &KitInputState::jumpPress},
               {KeyCode::X, &KitInputState::dropPress},     {KeyCode::E, &KitInputState::nextPress},
               {KeyCode::Q, &KitInputState::previousPress}, {KeyCode::H, &KitInputState::holsterPress},
               {KeyCode::F, &KitInputState::usePress}};
  for (const Case& c : cases) {
    // New controls for each key, so that no event left waiting by one case reaches the next.
    DesktopKitControls controls;
    controls.Key(c.key, true);
    controls.Key(c.key, false);  // down and up between two frames
    KitInputState s;
    controls.Fill(s);
    EXPECT_TRUE(s.*c.press) << static_cast<int>(c.key);
    KitInput().ClearPresses();
    // A fresh state, so a flag still set in the first one cannot pass for a second delivery.
    KitInputState next;
    controls.Fill(next);
    EXPECT_FALSE(next.*c.press) << "a press is handed over once";
  }
}

TEST(DesktopKitControlsTest, NumbersWheelAndLookArriveOnceAndAddUp) {
  DesktopKitControls controls;
  // The two movements add up to 16 across and 2 down; at 0.5 a point that is 8 and 1, and the
  // vertical one changes sign to -1.
  controls.lookPerPoint = 0.5f;
  controls.Key(KeyCode::Alpha3, true);
  controls.Wheel(1);
  controls.Wheel(1);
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
  // The 3 key was never let go, yet the number is back to 0: it counts as a press and not as a
  // held control.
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
  // The same state is filled again on purpose: its flags were true, so Fill has to write false
  // over them and not merely leave them alone.
  controls.Fill(s);
  EXPECT_FALSE(s.grenadeHeld);
  EXPECT_FALSE(s.fireHeld);
}

// However long the wait between two frames (an automation console's requests can be minutes
// apart), every change of a key or button is seen by a frame, in the order it came: the frame
// takes events until one would undo a change it already took, and that one and all after it wait.
TEST(DesktopKitControlsTest, EventsBetweenFramesAreSeenInOrderOneChangeOfEachControlAFrame) {
  // What one Fill must give; the defaults describe a frame with no input.
  struct Frame {
    float moveY = 0, lookX = 0;
    bool fire = false, reload = false;
  };
  using Events = void (*)(DesktopKitControls&);
  struct Case {
    const char* what;
    Events events;
    // One entry for each Fill, in order. Rows end with a frame after the last change, which shows
    // that nothing is repeated or left over.
    std::vector<Frame> frames;
  } cases[] = {
      {"a click shorter than a frame fires for one frame",
       [](DesktopKitControls& c) {
         c.MouseButton(0, true);
         c.MouseButton(0, false);
       },
       {{0, 0, true, false}, {0, 0, false, false}}},
      {"W tapped, then S held: one frame forward, then back",
       [](DesktopKitControls& c) {
         c.Key(KeyCode::W, true);
         c.Key(KeyCode::W, false);
         // The release of W would undo the press already taken, so it waits, and S waits behind
         // it. Frame one reads 1; frame two takes both and reads -1.
         c.Key(KeyCode::S, true);
       },
       {{1, 0, false, false}, {-1, 0, false, false}, {-1, 0, false, false}}},
      {"a turn after the release waits with it; the turn before the click comes with the click",
       [](DesktopKitControls& c) {
         c.MouseMotion(3, 0);
         c.MouseButton(0, true);
         c.MouseButton(0, false);
         // Stays behind the waiting release although movement undoes nothing: frame one turns by 3
         // with the shot, frame two by 5 without it.
         c.MouseMotion(5, 0);
       },
       {{0, 3, true, false}, {0, 5, false, false}, {0, 0, false, false}}},
      {"R pressed twice reloads twice",
       [](DesktopKitControls& c) {
         // Four changes of one key need four frames: press, release, press, release. That gives
         // reload in the first and third only.
         for (int i = 0; i < 2; ++i) {
           c.Key(KeyCode::R, true);
           c.Key(KeyCode::R, false);
         }
       },
       {{0, 0, false, true}, {0, 0, false, false}, {0, 0, false, true}, {0, 0, false, false}}},
      {"a key held over many frames stays held",
       [](DesktopKitControls& c) { c.Key(KeyCode::W, true); },
       {{1, 0, false, false}, {1, 0, false, false}, {1, 0, false, false}}},
  };
  for (const Case& c : cases) {
    DesktopKitControls controls;
    // At 1 a point, the expected look values equal the mouse movement in the rows.
    controls.lookPerPoint = 1;
    // All events are sent before the first Fill, as if they had piled up between two frames.
    c.events(controls);
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      KitInputState s;
      controls.Fill(s);
      EXPECT_EQ(s.moveY, c.frames[f].moveY) << c.what << ", frame " << f;
      EXPECT_FLOAT_EQ(s.lookX, c.frames[f].lookX) << c.what << ", frame " << f;
      EXPECT_EQ(s.fireHeld, c.frames[f].fire) << c.what << ", frame " << f;
      EXPECT_EQ(s.reloadPress, c.frames[f].reload) << c.what << ", frame " << f;
    }
  }
}

}  // namespace
