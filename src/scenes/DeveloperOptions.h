#pragma once

// What the developer's command line adds to the scenes; a player's game shows none of it.
struct DeveloperOptions {
  // The frame-time overlay in the mission's top-left corner. Its text is a fifth of the screen's
  // height, over the mission's header, so it is for measuring, not for play.
  static inline bool showFrameTime = false;
};
