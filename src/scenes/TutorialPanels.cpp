#include "scenes/TutorialPanels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchOnly.h"
#include "mission/TutorialController.h"
#include "scenes/ControlButtons.h"
#include "scenes/GameContent.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace {

constexpr Color kCard{0.f, 0.f, 0.f, 0.55f};

// The three pages of the first level stack in slots 0 to 2; every later page is alone and takes
// slot 0. A page teaches the controls the player has: the keys and the mouse at a desktop, the
// on-screen ones on a touch screen.
GameObject* HelpPage(GameObject* parent, int page, const UiTexts& t) {
  const int slot = page < 3 ? page : 0;
  const Vector2 size{500, 120};
  GameObject* card = Pin(Panel(parent, "TutorialPage" + std::to_string(page),
                               {270, 310 + 135.f * static_cast<float>(slot)}, size, kCard, false),
                         Edge::Left);
  Panel(card, "Mark", {6, size.y / 2}, {12, size.y}, Palette::kGold);
  Text* text = Label(card, "Text", {size.x / 2 + 8, size.y / 2}, {size.x - 48, size.y - 16},
                     t.At((TouchOnly::shown ? "tutorial.touchPage" : "tutorial.page") + std::to_string(page)), 28);
  text->alignment = TextAnchor::MiddleLeft;
  return card;
}

}  // namespace

void BuildTutorialPanels(GameObject* root, const UiTexts& t) {
  auto* tutorial = root->AddChild("TutorialController")->AddComponent<TutorialController>();
  const auto buttons = BuildControlButtons(root, t);
  for (std::size_t b = 0; b < buttons.size(); ++b) tutorial->ControlsButtons[b] = buttons[b];
  for (int page = 0; page < TutorialController::kPages; ++page)
    tutorial->TutorialControl[static_cast<std::size_t>(page)] = HelpPage(root, page, t);
}
