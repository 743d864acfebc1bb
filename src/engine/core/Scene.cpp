/*
 * Root objects are owned through roots_; detaching and adopting move that ownership and make no
 * lifecycle call.
 */
#include "engine/core/Scene.h"

#include <algorithm>

GameObject* Scene::CreateRoot(std::string objectName) {
  roots_.push_back(std::make_unique<GameObject>(std::move(objectName), this, nullptr));
  GameObject* g = roots_.back().get();
  if (live_) g->RefreshHierarchy(true);
  return g;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; });
  // A pointer that matches no root gives null and leaves the list as it was.
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) { roots_.push_back(std::move(root)); }
