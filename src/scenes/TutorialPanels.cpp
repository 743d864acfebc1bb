#include "scenes/TutorialPanels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SpriteNames.h"
#include "mission/TutorialController.h"
#include "mission/TutorialTips.h"
#include "scenes/ControlButtons.h"
#include "scenes/GameContent.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace {

constexpr Color kCard{0.f, 0.f, 0.f, 0.55f};
// One tip at a time, in one place: at the left edge, between the header's height and the move
// stick, where it covers little of the view and none of the controls.
constexpr Vector2 kTipAt{330, 400};
constexpr Vector2 kTipSize{600, 104};

// The symbol of what each page teaches, by page.
constexpr SpriteNames::Icon kPageIcons[TutorialController::kPages] = {
    SpriteNames::Icon::Move,   SpriteNames::Icon::Look, SpriteNames::Icon::Fire,   SpriteNames::Icon::Aim,
    SpriteNames::Icon::Reload, SpriteNames::Icon::Jump, SpriteNames::Icon::Crouch, SpriteNames::Icon::Grenade};

// A page is an empty frame the tutorial's step switches; its card is what the tips show.
TutorialTips::Tip HelpPage(GameObject* parent, int page, const UiTexts& t) {
  GameObject* frame = parent->AddChild("TutorialPage" + std::to_string(page));
  frame->AddComponent<RectTransform>()->SetCentered(kTipAt, kTipSize);
  Pin(frame, Edge::Left)->SetActive(false);
  GameObject* card = Panel(frame, "Card", kTipSize * 0.5f, kTipSize, kCard, false);
  Panel(card, "Mark", {6, kTipSize.y / 2}, {12, kTipSize.y}, Palette::kGold);
  Panel(card, "Icon", {62, kTipSize.y / 2}, {68, 68}, Palette::kGold)->GetComponent<Image>()->sprite =
      SpriteNames::IconName(kPageIcons[page]);
  const std::string n = std::to_string(page);
  TutorialTips::Tip tip{frame, card, nullptr, t.At("tutorial.page" + n), t.At("tutorial.touchPage" + n)};
  tip.text = Label(card, "Text", {(108 + kTipSize.x - 16) / 2, kTipSize.y / 2}, {kTipSize.x - 16 - 108, kTipSize.y - 12},
                   tip.desktopText, 30);
  tip.text->alignment = TextAnchor::MiddleLeft;
  return tip;
}

}  // namespace

void BuildTutorialPanels(GameObject* root, const UiTexts& t) {
  GameObject* holder = root->AddChild("TutorialController");
  auto* tutorial = holder->AddComponent<TutorialController>();
  auto* tips = holder->AddComponent<TutorialTips>();
  const auto buttons = BuildControlButtons(root, t);
  for (std::size_t b = 0; b < buttons.size(); ++b) tutorial->ControlsButtons[b] = buttons[b];
  for (int page = 0; page < TutorialController::kPages; ++page) {
    const auto at = static_cast<std::size_t>(page);
    tips->tips[at] = HelpPage(root, page, t);
    tutorial->TutorialControl[at] = tips->tips[at].page;
  }
}
