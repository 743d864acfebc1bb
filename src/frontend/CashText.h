#pragma once

#include <optional>

#include "engine/core/Component.h"

class Text;

// The player's cash ("LevelScore") as a menu screen shows it. It follows the store, so a
// purchase or a reward shows on the next frame without the screen being told; the text is only
// rewritten when the amount changes.
class CashText : public Component {
 public:
  Text* amount = nullptr;

  void Update() override;

 private:
  std::optional<int> shown_;
};
