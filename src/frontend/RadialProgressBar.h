#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"

class Image;
class Text;

class FieldTable;

// The circle shown on the way into a mission: it all but stops the scene behind it, loads the
// mission scene while it fills for ten real seconds, and lets the mission in when full.
class RadialProgressBar : public Component {
 public:
  // What tools read by name, "RadialProgressBar.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  Image* image = nullptr;  // radial fill, 0 to 1; the scene shows it empty
  Text* loadingpercent = nullptr;
  std::shared_ptr<AsyncOperation> async;

  void OnEnable() override;
  void Update() override;

  static constexpr float kSecondsToFill = 10.f;
  // Game speed while the circle shows: the scene behind stands still to the eye. Nothing here
  // puts it back; the mission scene sets its own speed when it starts.
  static constexpr float kNearlyStopped = 0.0001f;
};
