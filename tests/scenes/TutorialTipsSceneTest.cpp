#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchOnly.h"
#include "engine/ui/UiLayout.h"
#include "game/SpriteNames.h"
#include "kit/KitInput.h"
#include "mission/PlayerWeapons.h"
#include "mission/TutorialTips.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void Seconds(Mission& m, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) m.engine.Step(kFrame);
}

void IntoPlay(Mission& m) {
  ASSERT_EQ(Pointer::Click(*m.engine.Find("PlayBtn"), CollectUi(m.engine)), "");
  Seconds(m, PlayerWeapons::kQuietAfterLoad + 0.2);
}

// The page whose card is up, -1 for none; every page the level's step shows stays switched on.
int CardUp(Mission& m, const std::vector<int>& pagesOn) {
  int up = -1;
  for (int p = 0; p < 8; ++p) {
    GameObject* page = m.engine.FindAny("TutorialPage" + std::to_string(p));
    const bool on = std::find(pagesOn.begin(), pagesOn.end(), p) != pagesOn.end();
    EXPECT_EQ(page->activeSelf(), on) << "page " << p << " stays as the tutorial's step set it";
    if (page->FindChild("Card")->activeInHierarchy()) {
      EXPECT_EQ(up, -1) << "one tip at a time";
      up = p;
    }
  }
  return up;
}

// A new player's first level teaches moving, looking and firing: one tip at a time, each gone
// once its action is done, and nothing over the view after that.
TEST(TutorialTipsScene, OnTheFirstLevelWalkingThenLookingThenFiringEachPutAwayTheirTip) {
  Mission m(4, 0);
  IntoPlay(m);
  KitInputState& input = m.engine.Find("Player")->GetComponent<KitInput>()->state;
  const std::vector<int> step{0, 1, 2};
  EXPECT_EQ(CardUp(m, step), 0) << "the move tip first";
  Seconds(m, 5);
  EXPECT_EQ(CardUp(m, step), 0) << "it waits for the player";

  input.moveY = 1;
  Seconds(m, 1);
  input.moveY = 0;
  Seconds(m, TipQueue::kFadeOut + 0.1);
  EXPECT_EQ(CardUp(m, step), 1) << "walked: the look tip";

  input.fireHeld = true;  // not what this tip asks
  Seconds(m, 0.2);
  input.fireHeld = false;
  Seconds(m, 3);
  EXPECT_EQ(CardUp(m, step), 1);
  for (int i = 0; i < 60; ++i) {
    input.lookX = 40;
    m.engine.Step(kFrame);
  }
  Seconds(m, TipQueue::kFadeOut + 0.1);
  EXPECT_EQ(CardUp(m, step), 2) << "looked round: the fire tip";

  input.fireHeld = true;
  Seconds(m, 0.2);
  input.fireHeld = false;
  Seconds(m, TipQueue::kLeastShown + TipQueue::kFadeOut);
  EXPECT_EQ(CardUp(m, step), -1) << "all three done";
}

// A finger needs no key names: on a touch screen each button shows its control's symbol and
// name, and the tip names the on-screen control; at a desktop the same tip names the keys, and
// it changes over as soon as a touch screen turns up.
TEST(TutorialTipsScene, ButtonsShowSymbolsAndTheTipNamesTheKeysOnlyAtADesktop) {
  using Icon = SpriteNames::Icon;
  const struct {
    const char* button;
    Icon icon;
    const char* caption;
  } buttons[] = {{"FireButton", Icon::Fire, "controls.fire"},       {"AimButton", Icon::Aim, "controls.aim"},
                 {"ReloadButton", Icon::Reload, "controls.reload"}, {"JumpButton", Icon::Jump, "controls.jump"},
                 {"CrouchButton", Icon::Crouch, "controls.crouch"}, {"GrenadeButton", Icon::Grenade, "controls.grenade"}};
  const UiTexts& texts = Content().texts;
  Mission m(4, 5, [] { TouchOnly::shown = false; });  // level 5: every button, and the grenade's tip
  IntoPlay(m);
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.button);
    GameObject* button = m.engine.FindAny(b.button);
    EXPECT_EQ(button->FindChild("Icon")->GetComponent<Image>()->sprite, SpriteNames::IconName(b.icon));
    std::vector<std::string> shown;
    for (const Text* t : button->GetComponentsInChildren<Text>()) shown.push_back(t->text);
    EXPECT_EQ(shown, std::vector<std::string>{texts.At(b.caption)}) << "its name and no key";
  }
  for (const char* arrow : {"MoveForward", "MoveBack", "MoveLeft", "MoveRight"})
    EXPECT_EQ(SpriteNames::Read(m.engine.FindAny(arrow)->FindChild("Icon")->GetComponent<Image>()->sprite).kind,
              SpriteNames::Kind::Icon)
        << arrow;

  const Text& tip = *m.engine.FindAny("TutorialPage7")->GetComponentInChildren<Text>();
  EXPECT_EQ(tip.text, texts.At("tutorial.page7")) << "a desktop: the keys";
  TouchOnly::shown = true;  // the first touch on a touch screen
  m.engine.Step(kFrame);
  EXPECT_EQ(tip.text, texts.At("tutorial.touchPage7")) << "a touch screen: the button";
  TouchOnly::ResetForProcessStart();
}

}  // namespace
