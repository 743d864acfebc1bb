#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"

class PrefsStore;
class Text;

// The player's cash ("LevelScore") as a menu screen shows it. It follows the store, so a
// purchase or a reward shows on the next frame without the screen being told; the store is only
// read again after it has been written, and the text only rewritten when the amount changes.
class CashText : public Component {
 public:
  Text* amount = nullptr;

  void Update() override;

 private:
  std::optional<int> shown_;
  const PrefsStore* readFrom_ = nullptr;
  std::uint64_t readAt_ = 0;  // the store's write count when last read
};
