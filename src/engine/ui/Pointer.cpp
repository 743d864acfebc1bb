/*
 * Turns a request to use a widget into a call on it, or into a sentence saying why it was refused.
 * The public functions differ in the widget kind and in whether they pass a list of drawn widgets.
 * Press, Flip, Move and Scroll all ask Usable first, and touch the widget only when its answer is
 * empty.
 */
#include "engine/ui/Pointer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

// The widget's own reasons come first: they say what is wrong with it, where a cover says only
// what is wrong with the screen around it.
template <class W>
std::string Usable(GameObject& object, W*& widget, const char* kind, const std::vector<UiItem>* drawn = nullptr) {
  // An inactive object is refused before widget is filled in, so callers may read their pointer
  // only after an empty answer.
  if (!object.activeInHierarchy()) return "'" + object.name + "' is not active in the hierarchy";
  widget = object.GetComponent<W>();
  if (!widget) return "'" + object.name + "' has no " + kind;
  if (!widget->enabled()) return "the " + std::string(kind) + " of '" + object.name + "' is disabled";
  if (!widget->interactable) return "the " + std::string(kind) + " of '" + object.name + "' is not interactable";
  // Tested only when a list was given; an empty answer from here means the widget can be used.
  if (drawn) return WhyOutOfReach(*drawn, object);
  return {};
}

std::string Press(GameObject& object, const std::vector<UiItem>* drawn) {
  Button* b = nullptr;
  if (auto why = Usable(object, b, "button", drawn); !why.empty()) return why;
  // Listeners run inside this call and may load a scene, so neither b nor object is used after it.
  b->onClick.Invoke();
  return {};
}

std::string Flip(GameObject& object, bool isOn, const std::vector<UiItem>* drawn) {
  Toggle* t = nullptr;
  if (auto why = Usable(object, t, "toggle", drawn); !why.empty()) return why;
  t->SetIsOn(isOn);
  return {};
}

std::string Move(GameObject& object, float value, const std::vector<UiItem>* drawn) {
  Slider* s = nullptr;
  if (auto why = Usable(object, s, "slider", drawn); !why.empty()) return why;
  s->SetValue(value);
  return {};
}

}  // namespace

namespace Pointer {

std::string Click(GameObject& object) { return Press(object, nullptr); }
std::string SetToggle(GameObject& object, bool isOn) { return Flip(object, isOn, nullptr); }
std::string Slide(GameObject& object, float value) { return Move(object, value, nullptr); }

std::string Click(GameObject& object, const std::vector<UiItem>& drawn) { return Press(object, &drawn); }
std::string SetToggle(GameObject& object, bool isOn, const std::vector<UiItem>& drawn) {
  return Flip(object, isOn, &drawn);
}
std::string Slide(GameObject& object, float value, const std::vector<UiItem>& drawn) {
  return Move(object, value, &drawn);
}

// Passes no widget list, so this path does not ask whether the scrollbar is covered.
std::string Scroll(GameObject& object, float value) {
  Scrollbar* s = nullptr;
  if (auto why = Usable(object, s, "scrollbar"); !why.empty()) return why;
  s->SetValue(value);
  return {};
}

}  // namespace Pointer
