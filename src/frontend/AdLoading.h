#pragma once

#include "engine/core/Component.h"

class Image;

class FieldTable;

// A two-second fill shown while an ad is on its way; it hides itself when full and starts empty
// the next time it is shown.
class AdLoading : public Component {
 public:
  // What tools read by name, "AdLoading.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  Image* Loadingfill = nullptr;

  void Update() override;

  static constexpr float kFillPerSecond = 0.5f;
};
