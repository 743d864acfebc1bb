#pragma once

#include <vector>

#include "engine/core/Component.h"

// The shop's thumbnail strip: lets go of a drag by easing onto the nearest thumbnail and
// enlarges the one in the middle. Sits on the strip's content object; its children are the
// thumbnails in shop order.
class SwipeGuns : public Component {
 public:
  ~SwipeGuns() override;

  GameObject* scrollbar = nullptr;  // carries the strip's Scrollbar
  float scroll_pos = 0;             // the bar's value when the pointer was last held
  std::vector<float> pos;           // snap point of each child, 0 to 1

  static inline SwipeGuns* Instance = nullptr;

  void Start() override;
  void Update() override;
};
