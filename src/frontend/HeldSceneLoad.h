#pragma once

#include <memory>
#include <string_view>

#include "engine/core/AsyncOperation.h"

// Starts loading `sceneName` in the background with activation held back, for a screen that
// releases it when its own bar is full. `held` is the load the screen already holds, if any: when
// it is still under way for the same scene it is held again and returned instead of a second
// load. Background loads run one after another, so a second held load would wait behind the
// first one forever once the screen had dropped its handle, and no scene would load again.
std::shared_ptr<AsyncOperation> HoldSceneLoad(std::string_view sceneName,
                                              std::shared_ptr<AsyncOperation> held);
