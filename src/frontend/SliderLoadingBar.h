#pragma once

#include <string>

#include "engine/core/Component.h"

class Slider;
class Text;

// What every loading slider does each frame: fill `loading` over `time` real seconds and show
// the fill as a percentage; each kind of bar decides what "full" means and what happens then.
// Real time, because the bars run on screens that freeze the game: a won or failed mission sets
// the game speed to 0 and its next-level bar must still move.
class SliderLoadingBar : public Component {
 public:
  Slider* loading = nullptr;
  Text* loadingpercent = nullptr;
  int time = 0;  // real seconds to fill; 0 fills on the first frame

  void Update() override;

 protected:
  virtual bool IsFull(float value) const { return value >= 0.99f; }
  // Runs on every frame the bar is full; `loading` is set.
  virtual void OnFull() = 0;

  void SetBar(float value);
  void SetText(const std::string& text);
};
