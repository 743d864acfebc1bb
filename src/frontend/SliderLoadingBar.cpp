#include "frontend/SliderLoadingBar.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/PercentText.h"

void SliderLoadingBar::Update() {
  if (!loading) return;
  // A bar with no duration is full at once. Dividing by zero would give NaN on a frame with
  // no elapsed time, and the slider would read that as empty.
  const float step = time == 0 ? std::numeric_limits<float>::infinity()
                               : Time::unscaledDeltaTime / static_cast<float>(time);
  loading->SetValue(loading->value() + step);
  SetText(PercentText(loading->value()));
  if (IsFull(loading->value())) OnFull();
}

void SliderLoadingBar::SetBar(float value) {
  if (loading) loading->SetValue(value);
}

void SliderLoadingBar::SetText(const std::string& text) {
  if (loadingpercent) loadingpercent->text = text;
}
