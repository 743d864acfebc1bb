#include "engine/ui/Pointer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

template <class W>
std::string Usable(GameObject& object, W*& widget, const char* kind) {
  if (!object.activeInHierarchy()) return "'" + object.name + "' is not active in the hierarchy";
  widget = object.GetComponent<W>();
  if (!widget) return "'" + object.name + "' has no " + kind;
  if (!widget->enabled()) return "the " + std::string(kind) + " of '" + object.name + "' is disabled";
  if (!widget->interactable) return "the " + std::string(kind) + " of '" + object.name + "' is not interactable";
  return {};
}

}  // namespace

namespace Pointer {

std::string Click(GameObject& object) {
  Button* b = nullptr;
  if (auto why = Usable(object, b, "button"); !why.empty()) return why;
  b->onClick.Invoke();
  return {};
}

std::string SetToggle(GameObject& object, bool isOn) {
  Toggle* t = nullptr;
  if (auto why = Usable(object, t, "toggle"); !why.empty()) return why;
  t->SetIsOn(isOn);
  return {};
}

std::string Slide(GameObject& object, float value) {
  Slider* s = nullptr;
  if (auto why = Usable(object, s, "slider"); !why.empty()) return why;
  s->SetValue(value);
  return {};
}

std::string Scroll(GameObject& object, float value) {
  Scrollbar* s = nullptr;
  if (auto why = Usable(object, s, "scrollbar"); !why.empty()) return why;
  s->SetValue(value);
  return {};
}

}  // namespace Pointer
