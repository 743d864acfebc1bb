/*
 * Keeps the enabled cameras listed in the order they were enabled and picks the main one from
 * them.
 */
#include "engine/core/Camera.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() {
  auto& all = Cameras();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDisable() {
  auto& all = Cameras();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Covers a camera destroyed while still listed, whose pointer would otherwise dangle; erasing an
// absent one changes nothing.
Camera::~Camera() { OnDisable(); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}
