#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/GlobalScripts.h"
#include "game/StoredKeys.h"
#include "scenes/BuildList.h"
#include "scenes/GameContent.h"

// The shipped content, read once for the whole test program.
inline const GameContent& Content() {
  static const auto content = std::make_shared<const GameContent>(LoadGameContent(ContentDir()));
  return *content;
}

inline const LevelData& LevelOf(int mode, int index) {
  const LevelData* level = Content().levels.Find(mode, index);
  if (!level) throw std::runtime_error("no level");
  return *level;
}

// The mission scene from the real content, opened for one (mode, level) as the shop's circle
// would open it, after `beforeStart` has set up what the scenes before it would have left (stored
// keys, the shop's choice). One at a time.
class Mission {
 public:
  Mission(int mode, int level, const std::function<void()>& beforeStart = nullptr) {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    PlayerPrefs::SetInt(StoredKeys::Mode, mode);
    GlobalScripts::CurrLevelIndex = level;
    if (beforeStart) beforeStart();
    RegisterScenes(engine, std::make_shared<const GameContent>(Content()));
    engine.Boot(3);
    engine.Step(1.0 / 60);
  }
  ~Mission() { PlayerPrefs::Use(nullptr); }
  Mission(const Mission&) = delete;
  Mission& operator=(const Mission&) = delete;

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
};
