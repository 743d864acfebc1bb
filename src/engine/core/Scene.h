#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

// One loaded scene: its place in the build list and its root objects. A scene is built with
// nothing running; it goes live when the engine activates it, and only then do its components
// get their lifecycle calls.
class Scene {
 public:
  Scene(std::string sceneName, int index) : name(std::move(sceneName)), buildIndex(index) {}

  const std::string name;
  const int buildIndex;

  GameObject* CreateRoot(std::string objectName);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  bool isLive() const { return live_; }

  // Engine side.
  void SetLive(bool live) { live_ = live; }
  std::unique_ptr<GameObject> DetachRoot(GameObject* root);
  void AdoptRoot(std::unique_ptr<GameObject> root);
  std::vector<std::unique_ptr<GameObject>> TakeRoots() { return std::move(roots_); }

 private:
  std::vector<std::unique_ptr<GameObject>> roots_;
  bool live_ = false;
};
