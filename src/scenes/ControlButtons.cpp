/*
 * Builds the touch controls as interface objects whose input components each stand for one kit
 * control. Plain buttons pass through two helpers, one making the panel that acts and one adding
 * its captions and its corner; the move stick reuses the first helper for its arrows. The finished
 * controls are then marked as touch-only in one place. The look pad is built by a separate call,
 * and the order of the two calls on the same root decides which lies on top.
 */
#include "scenes/ControlButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchOnly.h"
#include "kit/KitInputButton.h"
#include "kit/TouchLookPad.h"
#include "kit/TouchStick.h"
#include "scenes/GameContent.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace {

constexpr Color kControl{0.f, 0.f, 0.f, 0.45f};
constexpr Color kKnob{1.f, 1.f, 1.f, 0.22f};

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

// The control's name and, smaller, its key.
// They sit under the right thumb, so they keep to the screen's bottom-right corner.
GameObject* Named(GameObject* parent, const std::string& name, Vector2 center, Vector2 size,
                  KitControl control, const std::string& caption, const std::string& key) {
  // Label positions are measured inside the button and scale with it. At 220 by 220 the caption is
  // centred at (110, 92.4) and the key at (110, 176); at 170 by 110 they sit at heights 46.2 and
  // 88.
  GameObject* g = Pin(InputButton(parent, name, center, size, control), Edge::BottomRight);
  Text* title = Label(g, "Caption", {size.x / 2, size.y * 0.42f}, {size.x, size.y * 0.5f}, caption, 30);
  title->bold = true;
  Label(g, "Key", {size.x / 2, size.y * 0.8f}, {size.x, size.y * 0.3f}, key, 20, Palette::kMuted);
  return g;
}

// The move stick: a thumb anywhere on it walks (its arrows are parts of it to a finger, and each a
// tap of its own for the console), the keys in the middle.
GameObject* MoveStick(GameObject* parent, const UiTexts& t) {
  const float side = 320, arrow = 104, knob = 130;
  GameObject* pad = Pin(Panel(parent, "MoveButtons", {220, 870}, {side, side}, kControl), Edge::BottomLeft);
  auto* stick = pad->AddComponent<TouchStick>();
  // The knob comes before the key label and the arrows, so those are drawn over it where they
  // overlap.
  stick->knob = Panel(pad, "Knob", {side / 2, side / 2}, {knob, knob}, kKnob);
  Label(pad, "Key", {side / 2, side / 2}, {side / 3, side / 3}, t.At("controls.moveKeys"), 22,
        Palette::kMuted);
  // Centres that keep the arrows flush with the pad's edges: 104 / 2 = 52, 320 - 52 = 268 and 320
  // / 2 = 160. The left arrow thus covers 0 to 104 across, just clear of the key label, which
  // starts near 107.
  const float near = arrow / 2, far = side - arrow / 2, mid = side / 2;
  struct Arrow {
    const char* name;
    Vector2 at;
    KitControl control;
    const char* caption;
  };
  const Arrow arrows[] = {
      {"MoveForward", {mid, near}, KitControl::Forward, "controls.forward"},
      {"MoveBack", {mid, far}, KitControl::Back, "controls.back"},
      {"MoveLeft", {near, mid}, KitControl::Left, "controls.left"},
      {"MoveRight", {far, mid}, KitControl::Right, "controls.right"},
  };
  for (const Arrow& a : arrows) {
    GameObject* button = InputButton(pad, a.name, a.at, {arrow, arrow}, a.control);
    Caption(button, t.At(a.caption), 44)->bold = true;
  }
  return pad;
}

// What the keyboard covers is shown only on a touch screen.
GameObject* TouchOnlyControl(GameObject* g) {
  g->AddComponent<TouchOnly>();
  return g;
}

}  // namespace

std::array<GameObject*, 7> BuildControlButtons(GameObject* root, const UiTexts& t) {
  const Vector2 small{170, 110};
  // The position in this list is the button's index, and a braced list is evaluated from left to
  // right, so it is also the order in which the children join the root. TutorialController
  // switches its buttons on from the front, so given this array a step of 2 shows fire and the
  // stick.
  std::array<GameObject*, 7> buttons{
      Named(root, "FireButton", {1720, 860}, {220, 220}, KitControl::Fire, t.At("controls.fire"),
            t.At("controls.fireKey")),
      MoveStick(root, t),
      Named(root, "AimButton", {1480, 950}, small, KitControl::Aim, t.At("controls.aim"),
            t.At("controls.aimKey")),
      Named(root, "ReloadButton", {1480, 820}, small, KitControl::Reload, t.At("controls.reload"),
            t.At("controls.reloadKey")),
      Named(root, "JumpButton", {1720, 650}, small, KitControl::Jump, t.At("controls.jump"),
            t.At("controls.jumpKey")),
      Named(root, "CrouchButton", {1290, 950}, small, KitControl::Crouch, t.At("controls.crouch"),
            t.At("controls.crouchKey")),
      Named(root, "GrenadeButton", {1290, 820}, small, KitControl::Grenade,
            t.At("controls.grenade"), t.At("controls.grenadeKey")),
  };
  // Only the seven outer objects are marked; the arrows are children of the stick and carry no
  // mark of their own.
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
