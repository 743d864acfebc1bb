#pragma once

#include "engine/core/Component.h"

class Image;

class FieldTable;

// A slow decorative fill, 18 seconds to full at normal game speed. It runs on game time, so it
// stands still whenever the game is stopped, and it simply stays full at the end.
class filler : public Component {
 public:
  // What tools read by name, "filler.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  Image* img = nullptr;

  void Update() override;

  static constexpr float kSecondsToFill = 18.f;
};
