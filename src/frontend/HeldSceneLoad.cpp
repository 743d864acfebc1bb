/*
 * Returns a scene load whose activation is held back, either the caller's own or a new one.
 */
#include "frontend/HeldSceneLoad.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

std::shared_ptr<AsyncOperation> HoldSceneLoad(std::string_view sceneName,
                                              std::shared_ptr<AsyncOperation> held) {
  // A finished or failed load cannot be held again, so it is replaced.
  const bool underWay = held && !held->isDone && !held->failed &&
                        held->sceneIndex == Engine::Current().SceneIndex(sceneName);
  if (!underWay) held = SceneManager::LoadSceneAsync(sceneName);
  held->allowSceneActivation = false;
  return held;
}
