#pragma once

#include <functional>
#include <string>

class GameObject;

// A recipe for an object tree. Instantiate makes an object named "<name>(Clone)" and lets
// `build` fill it with components and children before anything on it wakes.
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
};
