#include "scenes/ControlButtons.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchOnly.h"
#include "game/SpriteNames.h"
#include "kit/KitInputButton.h"
#include "kit/TouchLookPad.h"
#include "kit/TouchStick.h"
#include "scenes/GameContent.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace {

constexpr Color kControl{0.f, 0.f, 0.f, 0.45f};
constexpr Color kKnob{1.f, 1.f, 1.f, 0.22f};
constexpr Color kSymbol{1.f, 1.f, 1.f, 0.92f};

GameObject* InputButton(GameObject* parent, const std::string& name, Vector2 center, Vector2 size,
                        KitControl control) {
  GameObject* g = Panel(parent, name, center, size, kControl);
  auto* input = g->AddComponent<KitInputButton>();
  input->control = control;
  g->AddComponent<Button>();
  // The method is named by text, so the compiler will not notice if it is renamed on the input
  // component.
  AlsoCall(g, input, "Press");
  return g;
}

// A control's symbol in the middle of a button or a stick.
GameObject* Symbol(GameObject* parent, Vector2 center, float side, SpriteNames::Icon icon, Color color = kSymbol) {
  GameObject* g = Panel(parent, "Icon", center, {side, side}, color);
  g->GetComponent<Image>()->sprite = SpriteNames::IconName(icon);
  return g;
}

// A button as a phone shows it: the control's symbol, and its name small under it for the
// tutorial's tips to point at. No key: these are drawn only where there is no keyboard.
// They sit under the right thumb, so they keep to the screen's bottom-right corner.
GameObject* Named(GameObject* parent, const std::string& name, Vector2 center, Vector2 size,
                  KitControl control, const std::string& caption, SpriteNames::Icon icon) {
  GameObject* g = Pin(InputButton(parent, name, center, size, control), Edge::BottomRight);
  const float side = std::min(size.x, size.y);
  Symbol(g, {size.x / 2, size.y * 0.4f}, side * 0.52f, icon);
  const float captionHeight = std::max(24.f, side * 0.18f);
  Label(g, "Caption", {size.x / 2, size.y - captionHeight * 0.75f}, {size.x, captionHeight}, caption,
        static_cast<int>(captionHeight * 0.8f), Palette::kMuted)->bold = true;
  return g;
}

// The move stick: a thumb anywhere on it walks (its arrows are parts of it to a finger, and each a
// tap of its own for the console), the symbol on its knob.
GameObject* MoveStick(GameObject* parent) {
  const float side = 320, arrow = 104, knob = 130;
  GameObject* pad = Pin(Panel(parent, "MoveButtons", {220, 870}, {side, side}, kControl), Edge::BottomLeft);
  auto* stick = pad->AddComponent<TouchStick>();
  stick->knob = Panel(pad, "Knob", {side / 2, side / 2}, {knob, knob}, kKnob);
  Symbol(stick->knob, {knob / 2, knob / 2}, knob * 0.6f, SpriteNames::Icon::Move, Palette::kMuted);
  const float near = arrow / 2, far = side - arrow / 2, mid = side / 2;
  struct Arrow {
    const char* name;
    Vector2 at;
    KitControl control;
    SpriteNames::Icon icon;
  };
  const Arrow arrows[] = {
      {"MoveForward", {mid, near}, KitControl::Forward, SpriteNames::Icon::Up},
      {"MoveBack", {mid, far}, KitControl::Back, SpriteNames::Icon::Down},
      {"MoveLeft", {near, mid}, KitControl::Left, SpriteNames::Icon::Left},
      {"MoveRight", {far, mid}, KitControl::Right, SpriteNames::Icon::Right},
  };
  for (const Arrow& a : arrows) Symbol(InputButton(pad, a.name, a.at, {arrow, arrow}, a.control), {near, near}, arrow * 0.4f, a.icon);
  return pad;
}

// What the keyboard covers is shown only on a touch screen.
GameObject* TouchOnlyControl(GameObject* g) {
  g->AddComponent<TouchOnly>();
  return g;
}

}  // namespace

std::array<GameObject*, 7> BuildControlButtons(GameObject* root, const UiTexts& t) {
  using Icon = SpriteNames::Icon;
  // Two columns against the right edge, the fire button at the bottom of the outer one and the
  // inner one stopping above the bottom, where a long gun's stock runs off the screen: the weapon
  // in hand rises from the bottom edge left of them, so neither hides the other however wide the
  // screen (tests/app/WeaponClearOfButtonsTest).
  const Vector2 small{140, 110};
  constexpr float outer = 1760, inner = 1560;
  std::array<GameObject*, 7> buttons{
      Named(root, "FireButton", {outer, 835}, {220, 220}, KitControl::Fire, t.At("controls.fire"), Icon::Fire),
      MoveStick(root),
      Named(root, "AimButton", {inner, 770}, small, KitControl::Aim, t.At("controls.aim"), Icon::Aim),
      Named(root, "ReloadButton", {inner, 640}, small, KitControl::Reload, t.At("controls.reload"), Icon::Reload),
      Named(root, "JumpButton", {outer, 640}, small, KitControl::Jump, t.At("controls.jump"), Icon::Jump),
      Named(root, "CrouchButton", {inner, 510}, small, KitControl::Crouch, t.At("controls.crouch"), Icon::Crouch),
      Named(root, "GrenadeButton", {outer, 510}, small, KitControl::Grenade, t.At("controls.grenade"), Icon::Grenade),
  };
  for (GameObject* b : buttons) TouchOnlyControl(b);
  return buttons;
}

TouchLookPad* BuildLookPad(GameObject* root, const std::string& name) {
  GameObject* pad = TouchOnlyControl(root->AddChild(name));
  // Spans 960 to 1920 across and 250 to 950 down, which overlaps the fire button at (1720, 860).
  // Build the pad before the buttons, or it will cover them.
  pad->AddComponent<RectTransform>()->SetCentered({1440, 600}, {960, 700});
  Pin(pad, Edge::Right);
  return pad->AddComponent<TouchLookPad>();
}
