/*
 * Builds the player's status display and refreshes it every frame. BuildPlayerStatus creates the
 * widgets and hands their pointers to one PlayerStatus component; Update then finds the body,
 * copies its health and ammunition into them, and turns a rise in the dialogs' cash total into a
 * timed popup. The component sits on the holder, not on the child it hides, so hiding that child
 * leaves the component's own object active.
 */
#include "scenes/PlayerStatus.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "mission/GameDialogs.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace {

constexpr Color kFull{0.30f, 0.78f, 0.34f, 1.f};
constexpr Color kHalf{0.95f, 0.70f, 0.15f, 1.f};
constexpr Color kLow{0.90f, 0.16f, 0.12f, 1.f};
// Where the popup starts, below the crosshair and clear of the hit marks.
constexpr float kPopupY = 660;

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

std::string PlayerStatus::AmmoText(const Weapon* weapon) {
  if (!weapon || !weapon->haveWeapon || weapon->isGrenade || weapon->bulletsPerClip <= 0) return "";
  return std::to_string(weapon->bulletsLeft) + " / " + std::to_string(weapon->ammo);
}

Color PlayerStatus::HealthColor(float share) {
  share = std::clamp(share, 0.f, 1.f);
  // Two straight blends meet at half: 0.75 gives an even mix of kHalf and kFull, 0.25 an even mix
  // of kLow and kHalf, and exactly 0.5 gives kHalf.
  return share >= 0.5f ? Mix(kHalf, kFull, (share - 0.5f) * 2) : Mix(kLow, kHalf, share * 2);
}

void PlayerStatus::Update() {
  if (!body_) body_ = FindObjectOfType<PlayerBody>();
  const bool alive = body_ && !body_->dead;
  if (shown && shown->activeSelf() != alive) shown->SetActive(alive);
  if (alive) {
    const float share = body_->maximumHitPoints > 0 ? std::clamp(body_->hitPoints / body_->maximumHitPoints, 0.f, 1.f) : 0.f;
    if (healthFill) {
      healthFill->SetFillAmount(share);
      healthFill->color = HealthColor(share);
    }
    // Rounded up, so 0.4 hit points read as 1 and a living player is not shown 0.
    if (healthText) healthText->text = std::to_string(static_cast<int>(std::ceil(std::max(body_->hitPoints, 0.f))));
    if (ammoText) ammoText->text = AmmoText(body_->weapon);
  }

  // The payout grows only by pickups, so any rise is one just collected.
  if (const GameDialogs* dialogs = GameDialogs::instance) {
    // Pickups between two frames are shown as one sum: 200 seen and 500 now gives "+300".
    if (dialogs->pickedUpCash > cashSeen_ && cashPopup) {
      cashPopup->text = "+" + std::to_string(dialogs->pickedUpCash - cashSeen_);
      cashAt_ = Time::time;
    }
    cashSeen_ = dialogs->pickedUpCash;
  }
  if (!cashPopup) return;
  const float age = static_cast<float>(Time::time - cashAt_);
  // cashAt_ starts at -1 to mean no pickup yet. Age alone would not do: at time 0 it would be 1
  // second, still under the limit.
  const bool popping = cashAt_ >= 0 && age < kCashPopupSeconds;
  if (cashPopup->gameObject().activeSelf() != popping) cashPopup->gameObject().SetActive(popping);
  if (!popping) return;
  auto* rect = cashPopup->GetComponent<RectTransform>();
  // Adds only the change since the last frame, so the label's starting position need not be kept.
  // Half way through the offset is -45; a new pickup brings it back to 0, which undoes the earlier
  // rise.
  rect->anchoredPosition.y += -kCashPopupRise * (age / kCashPopupSeconds) - popupY_;
  popupY_ = -kCashPopupRise * (age / kCashPopupSeconds);
  // Opaque for the first 0.96 seconds, then fading evenly: at 1.08 seconds alpha is 0.5.
  cashPopup->color.a = age < 0.8f * kCashPopupSeconds ? 1.f : (kCashPopupSeconds - age) / (0.2f * kCashPopupSeconds);
}

void BuildPlayerStatus(GameObject* root) {
  GameObject* holder = root->AddChild("PlayerStatus");
  holder->AddComponent<RectTransform>()->Stretch();
  auto* status = holder->AddComponent<PlayerStatus>();
  GameObject* shown = holder->AddChild("PlayerStatusShown");
  shown->AddComponent<RectTransform>()->Stretch();
  status->shown = shown;

  // Bottom middle, under the crosshair and between the stick and the buttons of a touch screen.
  GameObject* bar = Pin(Panel(shown, "HealthBar", {960, 1040}, {560, 34}, Palette::kHud), Edge::Bottom);
  Panel(bar, "HealthTrack", {280, 17}, {548, 22}, {0.f, 0.f, 0.f, 0.55f});
  status->healthFill = Fill(bar, "HealthFill", {280, 17}, {548, 22}, kFull, false, 1.f);
  Text* hp = Label(bar, "healthText", {-50, 17}, {90, 44}, "100", 34);
  hp->alignment = TextAnchor::MiddleRight;
  hp->bold = true;
  status->healthText = hp;

  // Bottom right: under the fire button on a touch screen, in the corner at a desktop.
  GameObject* ammo = Pin(Panel(shown, "AmmoBox", {1720, 1032}, {260, 76}, Palette::kHud), Edge::BottomRight);
  status->ammoText = Label(ammo, "ammoText", {130, 38}, {250, 70}, "", 48);
  status->ammoText->bold = true;

  status->cashPopup = Label(holder, "cashPopup", {960, kPopupY}, {400, 90}, "", 64, Palette::kGold);
  status->cashPopup->bold = true;
  status->cashPopup->gameObject().SetActive(false);
}
