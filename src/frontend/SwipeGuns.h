#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

class FieldTable;

// The shop's thumbnail strip: lets go of a drag by easing onto the nearest thumbnail and
// enlarges the one in the middle. Sits on the strip's content object; its children are the
// thumbnails in shop order.
//
// The shop's table moves the bar to positions of its own (0.12, 0.25, ...) that do not all lie in
// their weapon's snap window: 0.12 is nearer the second thumbnail than the third, and 0.25 sits on
// the edge between two windows, where nothing snaps. So a browse step does not leave the snap to
// follow the bar; it names the thumbnail to settle on (`SettleOn`), and the strip eases from the
// table's position onto that thumbnail's own point and enlarges it.
//
// The click on a browse button holds the pointer too: a quick click is down and up between two
// frames, so the next frame still reads it held. Taking the bar's value then would put the strip
// back in the table position's window, a thumbnail behind. So a held pointer takes over from a
// settle only once the bar has moved away from where the browse step put it: a drag or a wheel.
class SwipeGuns : public Component {
 public:
  // What tools read by name, "SwipeGuns.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  ~SwipeGuns() override;

  GameObject* scrollbar = nullptr;  // carries the strip's Scrollbar
  float scroll_pos = 0;             // the bar's value when the pointer was last held
  std::vector<float> pos;           // snap point of each child, 0 to 1

  static inline SwipeGuns* Instance = nullptr;

  void Start() override;
  void Update() override;

  // Makes the strip ease onto child `child`'s snap point and enlarge it, wherever the bar is now,
  // until the pointer takes the strip again.
  void SettleOn(std::size_t child);
  // Child i's snap point among n children: spaced evenly from 0 to 1.
  static float SnapPoint(std::size_t i, std::size_t n);

 private:
  bool settling_ = false;
  float settledBar_ = 0;  // the bar's value as the browse step left it
};
