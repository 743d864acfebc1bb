/*
 * Forwards scene and quit requests to the current Engine, turning names into build indices first.
 * A name with no index is logged and never requested, while an index given as a number is passed
 * on as it is.
 */
#include "engine/core/SceneManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Logging.h"

namespace {
int IndexOrLog(std::string_view name) {
  int index = Engine::Current().SceneIndex(name);
  if (index < 0)
    Logging::Log("Scene '" + std::string(name) +
                 "' couldn't be loaded because it has not been added to the build settings.");
  return index;
}
}  // namespace

void SceneManager::LoadScene(std::string_view name) {
  int index = IndexOrLog(name);
  if (index >= 0) Engine::Current().RequestLoad(index);
}

void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestLoad(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  int index = IndexOrLog(name);
  if (index < 0) {
    // The caller still gets an operation to look at, already marked failed, instead of a null
    // pointer.
    auto op = std::make_shared<AsyncOperation>();
    op->failed = true;
    return op;
  }
  return Engine::Current().RequestLoadAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Engine::Current().RequestLoadAsync(buildIndex);
}

const Scene& SceneManager::GetActiveScene() {
  // Static, so the returned reference stays valid after the call.
  static const Scene none("", -1);
  const Scene* s = Engine::Current().activeScene();
  return s ? *s : none;
}

int SceneManager::sceneCountInBuildSettings() { return Engine::Current().SceneCount(); }

void Application::Quit() { Engine::Current().RequestQuit(); }
