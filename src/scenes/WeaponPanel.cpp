#include "scenes/WeaponPanel.h"

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/Weapon.h"
#include "game/Show.h"
#include "mission/PlayerWeapons.h"
#include "scenes/GameContent.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace {


// The panel's grid: four buttons a row, in button order.
constexpr int kColumns = 4;
constexpr Vector2 kCardSize{1440, 660};
constexpr Vector2 kButtonSize{310, 120};
constexpr float kColumnStep = 340, kRowStep = 150;
constexpr float kFirstColumn = 210, kFirstRow = 230;

struct PanelButton {
  int slot = 0;
  std::string caption;  // text key
};

// Button i of the panel, by index: empty hands first, then each ownable weapon with a button.
std::vector<PanelButton> Buttons(const PlayerWeapons& weapons) {
  std::vector<PanelButton> out(1, {0, "weapons.hands"});
  auto place = [&](const OwnedSlot& row) {
    if (row.panelButton < 0) return;
    if (static_cast<int>(out.size()) <= row.panelButton) out.resize(static_cast<std::size_t>(row.panelButton) + 1);
    out[static_cast<std::size_t>(row.panelButton)] = {row.slot, "weapons." + row.key};
  };
  for (const OwnedSlot& row : PlayerWeapons::FixedSlots()) place(row);
  for (const OwnedSlot& row : weapons.boughtSlots) place(row);
  return out;
}

// The rifle's button also serves a rifle picked up in the mission, which is shown on the same
// button: it takes up the bought rifle when the player has it, else the picked-up one, so a
// button the player sees always does something.
GameObject* RifleButton(GameObject* card, std::string name, Vector2 at, PlayerWeapons& weapons, int rifleSlot,
                        Color color) {
  GameObject* b = Panel(card, std::move(name), at, kButtonSize, color);
  Ref<PlayerWeapons> target(&weapons);
  b->AddComponent<Button>()->onClick.AddListener([target, rifleSlot] {
    PlayerWeapons* w = target.get();
    if (!w) return;
    const Weapon* rifle = w->WeaponAt(rifleSlot);
    w->weaponsChange(rifle && rifle->haveWeapon ? rifleSlot : PlayerWeapons::kPickupSlot);
  });
  return b;
}

void OpenButtonAndCount(GameObject* canvas, PlayerWeapons& weapons, const UiTexts& t) {
  Caption(Pin(ButtonTo(canvas, "weaponsButton", {1776, 186}, {240, 84}, &weapons, "weapons"), Edge::TopRight),
          t.At("weapons.open"), 32)
      ->bold = true;
  GameObject* box = Pin(Panel(canvas, "GrenadeBox", {1776, 270}, {240, 64}, Palette::kHud), Edge::TopRight);
  Label(box, "GrenadesLabel", {82, 32}, {150, 56}, t.At("weapons.grenades"), 24, Palette::kMuted);
  weapons.grenades = Label(box, "grenades", {196, 32}, {72, 56}, "0", 38, Palette::kGold);
  weapons.grenades->bold = true;
}

void WeaponsPanel(GameObject* canvas, PlayerWeapons& weapons, const UiTexts& t) {
  GameObject* panel = Cover(canvas, "weaponsPanel", Palette::kShade, false);
  weapons.weaponsPanel = panel;
  GameObject* card = Panel(panel, "WeaponsCard", {960, 540}, kCardSize, Palette::kCard);
  Label(card, "Title", {kCardSize.x / 2, 70}, {1300, 90}, t.At("weapons.title"), 52)->bold = true;
  Panel(card, "Rule", {kCardSize.x / 2, 124}, {1300, 4}, Palette::kAccent);
  // A player who opened it only to look leaves it as it was.
  GameObject* close = Panel(card, "CloseButton", {kCardSize.x - 70, 70}, {90, 90}, Palette::kButton);
  Caption(close, "X", 44)->bold = true;
  Ref<GameObject> shown(panel);
  close->AddComponent<Button>()->onClick.AddListener([shown] { Show(shown.get(), false); });
  const std::vector<PanelButton> buttons = Buttons(weapons);
  weapons.button.clear();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    const Vector2 at{kFirstColumn + kColumnStep * static_cast<float>(column), kFirstRow + kRowStep * static_cast<float>(row)};
    const Color color = i == 0 ? Palette::kAccentDark : Palette::kButton;
    GameObject* b = static_cast<int>(i) == PlayerWeapons::kPickupButton
                        ? RifleButton(card, "button" + std::to_string(i), at, weapons, buttons[i].slot, color)
                        : ButtonTo(card, "button" + std::to_string(i), at, kButtonSize, &weapons, "weaponsChange",
                                   buttons[i].slot, color);
    Caption(b, t.At(buttons[i].caption), 34);
    b->SetActive(false);  // shown once the weapon is owned
    weapons.button.push_back(b);
  }
}

}  // namespace

void BuildWeaponPanel(GameObject* canvas, GameObject* controls, PlayerWeapons& weapons, const UiTexts& texts) {
  OpenButtonAndCount(controls ? controls : canvas, weapons, texts);
  WeaponsPanel(canvas, weapons, texts);
}
