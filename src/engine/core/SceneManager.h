#pragma once

#include <memory>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

// The game code's door to scene changes. An immediate load replaces the active scene at the
// start of the next frame; a background load becomes active once ready and allowed.
class SceneManager {
 public:
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // The active scene; before the first one is loaded, an empty stand-in with index -1.
  static const Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
};

// Quitting and other whole-app requests.
class Application {
 public:
  static void Quit();
};
