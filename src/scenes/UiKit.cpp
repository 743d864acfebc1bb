/*
 * Builds the pieces that scenes are put together from: a widget builder adds a named child to a
 * parent, gives it a rectangle, then the image, text, button or slider it needs. Placement goes
 * through `Place`, which asks `FillsScreen` whether the widget stays measured from its parent's
 * corner or is held by the screen's middle; `Pin` may afterwards move that hold to an edge. A
 * parent's rectangle must therefore be set before its children are placed. Button wiring goes
 * through `AlsoCall`, which checks the operation's name and argument while the scene is being
 * built and throws std::logic_error when they do not fit.
 */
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
#include "frontend/CashText.h"
#include "game/SpriteNames.h"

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
  // The name and argument are captured by value, so the listener outlives the caller's strings. If
  // the component is gone or no longer finds the operation, the press does nothing.
  return [ref, operation, arg] {
    if (Component* c = ref.get())
      if (const Operation* o = c->FindOperation(operation)) o->Call(arg);
  };
}

// The design's size, which positions on a full-screen parent are given in.
constexpr Vector2 kDesign{kCanvasWidth, kCanvasHeight};

// Anchors are fractions of the parent with y running downwards, so the top is 0 and the bottom 1.
// `Middle` leaves the switch for the shared return at the end.
Vector2 EdgeAnchor(Edge edge) {
  switch (edge) {
    case Edge::Top: return {0.5f, 0};
    case Edge::Bottom: return {0.5f, 1};
    case Edge::Left: return {0, 0.5f};
    case Edge::Right: return {1, 0.5f};
    case Edge::TopLeft: return {0, 0};
    case Edge::TopRight: return {1, 0};
    case Edge::BottomLeft: return {0, 1};
    case Edge::BottomRight: return {1, 1};
    case Edge::Middle: break;
  }
  return {0.5f, 0.5f};
}

// Moves a point-anchored widget's anchor to `anchor` of its parent without moving it on the
// design: the pivot keeps its place in the 1920×1080 parent.
void Reanchor(RectTransform& rt, Vector2 anchor) {
  // Must be read before the anchors are overwritten below. Example: a widget held by the middle at
  // {816, -354} has its pivot at {960 + 816, 540 - 354} = {1776, 186}; held by the top right
  // instead, it gets {1776 - 1920, 186 - 0} = {-144, 186}.
  const Vector2 pivotAt{rt.anchorMin.x * kDesign.x + rt.anchoredPosition.x,
                        rt.anchorMin.y * kDesign.y + rt.anchoredPosition.y};
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = {pivotAt.x - anchor.x * kDesign.x, pivotAt.y - anchor.y * kDesign.y};
}

// A widget at `center` against its parent's top-left, held by the middle when the parent fills
// the screen.
void Place(GameObject* g, GameObject* parent, Vector2 center, Vector2 size) {
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetCentered(center, size);
  if (FillsScreen(parent)) Reanchor(*rt, EdgeAnchor(Edge::Middle));
}

// Call only after `Bound` has accepted the same target and operation, since the lookup is not
// tested for null here. The kind is the index of the argument's active alternative, so
// OperationArgKind must list its values in the same order as OperationArg's alternatives.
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

// Climbs from `g` to the root and stops at the first rectangle that is not stretched. A cover
// inside a fixed-size card thus gives false, and its children stay measured from its corner. A
// null `g` gives true.
bool FillsScreen(const GameObject* g) {
  for (; g; g = g->parent()) {
    const auto* rt = g->GetComponent<RectTransform>();
    if (!rt) continue;  // an object without a rectangle lays its children out in its parent's
    // The comparison is exact: the smallest inset or offset makes the widget count as one that
    // does not fill the screen.
    const bool stretched = rt->anchorMin == Vector2{0, 0} && rt->anchorMax == Vector2{1, 1} &&
                           rt->sizeDelta == Vector2{0, 0} && rt->anchoredPosition == Vector2{0, 0};
    if (!stretched) return false;
  }
  return true;
}

GameObject* Pin(GameObject* widget, Edge edge) {
  auto* rt = widget->GetComponent<RectTransform>();
  // `Reanchor` computes with the full 1920×1080 design, which would give wrong places inside a
  // card, and it needs a point anchor, which a stretched cover lacks. Both cases throw here.
  // Pinning again is fine, as the place is worked out from the current anchor.
  if (!rt || !(rt->anchorMin == rt->anchorMax) || !FillsScreen(widget->parent()))
    throw std::logic_error("only a widget placed on a full-screen parent can be pinned: '" + widget->name + "'");
  Reanchor(*rt, EdgeAnchor(edge));
  return widget;
}

GameObject* Panel(GameObject* parent, std::string name, Vector2 center, Vector2 size, Color color, bool active) {
  GameObject* g = parent->AddChild(std::move(name));
  Place(g, parent, center, size);
  g->AddComponent<Image>()->color = color;
  g->SetActive(active);
  return g;
}

// Being stretched, a cover on the canvas passes `FillsScreen`, so widgets put on it are held by
// the screen's middle and can be pinned.
GameObject* Cover(GameObject* parent, std::string name, Color color, bool active) {
  GameObject* g = parent->AddChild(std::move(name));
  g->AddComponent<RectTransform>()->Stretch();
  g->AddComponent<Image>()->color = color;
  g->SetActive(active);
  return g;
}

// Returns the Text rather than its object so the caller can set alignment and boldness; to pin a
// label, go through its `gameObject()`.
Text* Label(GameObject* parent, std::string name, Vector2 center, Vector2 size, std::string text, int fontSize,
            Color color) {
  GameObject* g = parent->AddChild(std::move(name));
  Place(g, parent, center, size);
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
  // The Button has to exist before `AlsoCall`, which fetches it from the object to add the
  // listener.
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
  lock->GetComponent<Image>()->sprite = SpriteNames::Lock;
  return lock;
}

void AlsoCall(GameObject* button, Component* target, const std::string& operation, OperationArg arg) {
  // `Bound` goes first because it rejects a null target or an unknown operation, which
  // `CheckArgument` would dereference. The listener is added only once both have passed.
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

GameObject* CashBadge(GameObject* parent, std::string name, Vector2 center, const std::string& caption) {
  constexpr Vector2 size{kCashBadgeSize};
  GameObject* badge = Panel(parent, std::move(name), center, size, Palette::kHud);
  // In the 360-wide badge the caption spans 20 to 140 and the amount 140 to 350, so the two meet
  // without overlapping; widening one means narrowing the other.
  Label(badge, "CashLabel", {80, size.y / 2}, {120, 60}, caption, 28, Palette::kMuted)->alignment =
      TextAnchor::MiddleLeft;
  Text* amount = Label(badge, "CashAmount", {245, size.y / 2}, {210, 64}, "0", 44, Palette::kGold);
  amount->alignment = TextAnchor::MiddleRight;
  amount->bold = true;
  badge->AddComponent<CashText>()->amount = amount;
  return badge;
}

void MenuMusic(Scene& scene) {
  auto* source = scene.CreateRoot("GameMusic")->AddComponent<AudioSource>();
  source->clip = AudioClipLibrary::Get("menu_music");
  source->loop = true;
  source->playOnAwake = true;
}

}  // namespace UiKit
