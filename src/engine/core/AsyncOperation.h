#pragma once

// A background scene load. `progress` climbs to 0.9 while the scene loads and stays there while
// `allowSceneActivation` is false; once allowed, the scene becomes active at the next frame,
// `progress` reads 1 and `isDone` true.
struct AsyncOperation {
  float progress = 0.f;
  bool isDone = false;
  bool allowSceneActivation = true;

  // Engine side.
  int sceneIndex = -1;
  int framesLoaded = 0;
  bool failed = false;  // the scene is not in the build list; the load never completes
};
