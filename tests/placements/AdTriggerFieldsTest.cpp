/*
 * Checks that tools can read the placements' fields by name and that a field may refuse a new
 * value. A booted menu with an ad handler, an ad break and a picture icon supplies live
 * components; the test then registers the fields and goes through StateRegistry for its reads and
 * writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "AdTriggerFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateRegistry.h"
#include "placements/ADsIcon.h"
#include "placements/PlacementFields.h"
#include "placements/AdsHandler.h"
#include "placements/Load_Reward.h"

namespace {

// What tools read of the placements by name, as the code spells them; and what they may set.
TEST_F(AdTriggerTest, ThePlacementsFieldsReadByName) {
  Scene("MainMenu", [](::Scene& s) {
    // Comes before AdsHandler, which looks for its manager once, when it is created.
    s.CreateRoot("AdsManager")->AddComponent<RecordingHandler>();
    s.CreateRoot("AdsHandler")->AddComponent<AdsHandler>();
    GameObject* panel = s.CreateRoot("RewardPanel");
    panel->SetActive(false);
    auto* adBreak = s.CreateRoot("Break")->AddComponent<Load_Reward>();
    adBreak->Next_P = panel;
    auto* icon = s.CreateRoot("ADsIcon")->AddComponent<ADsIcon>();
    icon->Image = {"promo:0", "promo:1"};
    icon->Link = "https://redmarch.example/more-games";
  });
  Boot();
  RegisterPlacementFields();
  // An object reference reads as its object's name and a list as its length, so two pictures give
  // 2. The boot's first frame has already put up the icon's first picture, hence Current 0 and
  // next 1.
  const struct {
    const char* name;
    StateValue value;
  } cases[] = {
      {"AdsHandler.mediationHandler", std::string("AdsManager")},
      {"Load_Reward.tIme", 6.0},
      {"Load_Reward.This_P", std::monostate{}},  // unset
      {"Load_Reward.Next_P", std::string("RewardPanel")},
      {"Load_Reward.AD", false},
      {"ADsIcon.Link", std::string("https://redmarch.example/more-games")},
      {"ADsIcon.Image", 2LL},
      {"ADsIcon.tiMe", 4.0},
      {"ADsIcon.Current", 0LL},
      {"ADsIcon.next", 1LL},
      {"ADsIcon.maxi", 2LL},
  };
  for (const auto& c : cases) {
    const StateAnswer read = StateRegistry::Answer(c.name);
    EXPECT_EQ(read.refusal, "") << c.name;
    EXPECT_EQ(read.value, c.value) << c.name;
  }
  // Set returns an empty string when it accepts a value and a refusal text when it does not.
  EXPECT_EQ(StateRegistry::Set("Load_Reward.tIme", 2.5), "");
  EXPECT_EQ(StateRegistry::Get("Load_Reward.tIme"), StateValue{2.5});
  EXPECT_EQ(StateRegistry::Set("ADsIcon.tiMe", 1.0), "");
  EXPECT_NE(StateRegistry::Set("ADsIcon.Current", 1LL), "")
      << "the picture position is the icon's own";
}

}  // namespace
