#pragma once

#include "engine/core/Component.h"

// Everything the player asks for this frame, filled by the app from keyboard, mouse and touch,
// and by tests directly. Held controls stay as set; presses ("...Press", `number`, `wheel`) last
// one frame: the component clears them after every Update has read them.
struct KitInputState {
  float moveX = 0, moveY = 0;  // strafe and walk, -1 to 1 (y forward)
  float lookX = 0, lookY = 0;  // look movement this frame, in look units (a mouse count or pad travel)
  bool fireHeld = false;
  bool aimHeld = false;
  bool crouchHeld = false;
  bool sprintHeld = false;
  bool grenadeHeld = false;  // the off-hand throw button
  bool cameraViewToggleHeld = false;
  bool reloadPress = false;
  bool jumpPress = false;
  bool grenadeSelectPress = false;
  bool dropPress = false;
  bool nextPress = false;
  bool previousPress = false;
  bool holsterPress = false;
  bool usePress = false;
  int number = 0;      // 1 to 9 when a number key went down this frame, else 0
  float wheel = 0;     // wheel steps this frame, positive up
};

class KitInput : public Component {
 public:
  KitInputState state;
  // What the on-screen buttons hold and press. It is added to `state` for the length of one
  // frame and then emptied, so a button still held says so again every frame. Between frames
  // `state` holds only what the app and tests put there: the held controls it had before the
  // merge come back at the end of the frame, so a released on-screen button never stays held
  // where nothing rewrites `state` (a console session, a test), and the app's rewrite of the
  // held controls before each frame cannot swallow a button. The rig adds KitInput before its
  // readers, so the merge runs ahead of their Update.
  KitInputState onScreen;

  void Update() override;      // adds `onScreen` to `state`
  void LateUpdate() override;  // the held controls come back; presses are over once the frame has used them
  void ClearPresses();

 private:
  void Unmerge();

  KitInputState before_;  // `state` as it was before this frame's merge
  bool merged_ = false;
};
