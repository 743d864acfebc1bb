#include "scenes/UiKit.h"

#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EscapeButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace UiKit {
namespace {

std::function<void()> Bound(Component* target, const std::string& operation, OperationArg arg) {
  if (!target) throw std::logic_error("a button is wired to '" + operation + "' of no component");
  const Operation* op = target->FindOperation(operation);
  if (!op)
    throw std::logic_error("a button is wired to '" + operation + "', which " + std::string(target->TypeName()) +
                           " does not have");
  // The operation is looked up again at each press: the component owns it, the button does not.
  Ref<Component> ref(target);
  return [ref, operation, arg] {
    if (Component* c = ref.get())
      if (const Operation* o = c->FindOperation(operation)) o->Call(arg);
  };
}

void CheckArgument(Component* target, const std::string& operation, const OperationArg& arg) {
  const Operation* op = target->FindOperation(operation);
  const OperationArgKind given = static_cast<OperationArgKind>(arg.index());
  if (op->kind != given)
    throw std::logic_error("a button passes the wrong argument to " + std::string(target->TypeName()) + "." +
                           operation);
}

}  // namespace

GameObject* Canvas(GameObject* root) {
  root->AddComponent<RectTransform>()->Stretch();
  return root;
}

GameObject* Panel(GameObject* parent, std::string name, Vector2 center, Vector2 size, Color color, bool active) {
  GameObject* g = parent->AddChild(std::move(name));
  g->AddComponent<RectTransform>()->SetCentered(center, size);
  g->AddComponent<Image>()->color = color;
  g->SetActive(active);
  return g;
}

GameObject* Cover(GameObject* parent, std::string name, Color color, bool active) {
  GameObject* g = parent->AddChild(std::move(name));
  g->AddComponent<RectTransform>()->Stretch();
  g->AddComponent<Image>()->color = color;
  g->SetActive(active);
  return g;
}

Text* Label(GameObject* parent, std::string name, Vector2 center, Vector2 size, std::string text, int fontSize,
            Color color) {
  GameObject* g = parent->AddChild(std::move(name));
  g->AddComponent<RectTransform>()->SetCentered(center, size);
  auto* t = g->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

Text* Caption(GameObject* parent, std::string text, int fontSize, Color color) {
  GameObject* g = parent->AddChild("Text");
  g->AddComponent<RectTransform>()->Stretch();
  auto* t = g->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

GameObject* ButtonTo(GameObject* parent, std::string name, Vector2 center, Vector2 size, Component* target,
                     const std::string& operation, OperationArg arg, Color color) {
  GameObject* g = Panel(parent, std::move(name), center, size, color);
  g->AddComponent<Button>();
  AlsoCall(g, target, operation, std::move(arg));
  return g;
}

GameObject* OnBackKey(GameObject* button) {
  button->AddComponent<EscapeButton>();
  return button;
}

GameObject* Lock(GameObject* parent, Vector2 center, Vector2 size) {
  GameObject* lock = Panel(parent, "Lock", center, size, Palette::kLocked);
  lock->GetComponent<Image>()->sprite = "lock";
  return lock;
}

void AlsoCall(GameObject* button, Component* target, const std::string& operation, OperationArg arg) {
  auto call = Bound(target, operation, arg);
  CheckArgument(target, operation, arg);
  button->GetComponent<Button>()->onClick.AddListener(std::move(call));
}

Slider* Bar(GameObject* parent, std::string name, Vector2 center, Vector2 size, float value) {
  GameObject* track = Panel(parent, std::move(name), center, size, Palette::kTrack);
  auto* slider = track->AddComponent<Slider>();
  slider->interactable = false;  // a progress bar, not a control
  slider->SetValueWithoutNotify(value);
  return slider;
}

Image* Fill(GameObject* parent, std::string name, Vector2 center, Vector2 size, Color color, bool radial,
            float amount) {
  GameObject* g = Panel(parent, std::move(name), center, size, color);
  auto* image = g->GetComponent<Image>();
  image->type = ImageType::Filled;
  image->fillMethod = radial ? FillMethod::Radial360 : FillMethod::Horizontal;
  image->SetFillAmount(amount);
  return image;
}

void MenuMusic(Scene& scene) {
  auto* source = scene.CreateRoot("GameMusic")->AddComponent<AudioSource>();
  source->clip = AudioClipLibrary::Get("menu_music");
  source->loop = true;
  source->playOnAwake = true;
}

}  // namespace UiKit
