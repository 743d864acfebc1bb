/*
 * Boots the registered scenes 1, 2 and 3 against an in-memory preference store and inspects the
 * objects they build. One test walks a table of expected placements, finding the named object for
 * a row and comparing the component it carries and, for new_AD_Call, the switches that are on. The
 * other checks the references and timings those components were given. Both go through the
 * fixture, which resets process state before registering the scenes and looks objects up by name
 * or by path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MissionScene.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GlobalScripts.h"
#include "game/StoredKeys.h"
#include "placements/ADsIcon.h"
#include "placements/Gameplay_MB.h"
#include "placements/GiveRewardvideoAd.h"
#include "placements/Load_Reward.h"
#include "placements/new_AD_Call.h"
#include "scenes/BuildList.h"

namespace {

// The switches of a placed new_AD_Call that are on, in their order of action.
std::string On(const new_AD_Call& c) {
  // Names are joined with single spaces in array order, so a call with MRec and Inter on gives
  // "MRec Inter". The strings in kPlaced must use that same order to match.
  std::string out;
  const std::pair<const char*, bool> switches[] = {
      {"Bann", c.Bann},         {"MRec", c.MRec},       {"Inter", c.Inter},     {"Fight", c.Fight},
      {"Shoot_Transform", c.Shoot_Transform}, {"Load_Ban", c.Load_Ban}, {"Load_Med_Rec", c.Load_Med_Rec},
      {"Load_Int", c.Load_Int}, {"Load_Rew", c.Load_Rew}};
  for (const auto& [name, on] : switches)
    if (on) out += out.empty() ? name : std::string(" ") + name;
  return out;
}

// Which panel carries which placement (docs/ads.md holds the same table, with the reasons).
struct Placed {
  int scene;
  const char* object;
  const char* component;
  const char* switches;  // new_AD_Call's, else ""
};
// Rows of one scene stay together because the test boots whenever the scene number changes; a
// stray row would cost another boot.
constexpr Placed kPlaced[] = {
    {1, "Canvas/mainMenu", "new_AD_Call", "Bann"},
    {1, "Canvas/modePanel", "new_AD_Call", "Bann"},
    {1, "CrossPromoIcon", "ADsIcon", ""},
    {2, "DoubleCashButton", "new_AD_Call", "Load_Rew"},
    {2, "AdBreak", "Load_Reward", ""},
    {3, "missionPanel", "Gameplay_MB", ""},
    {3, "successPanel", "new_AD_Call", "MRec Inter"},
    {3, "failedPanel", "new_AD_Call", "MRec Inter"},
    {3, "SuccessCard/DoubleCash", "GiveRewardvideoAd", ""},
    {3, "FailureCard/DoubleCash", "GiveRewardvideoAd", ""},
};

class AdPlacements : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the store exists when PlayerPrefs is pointed
  // at it. The mode and level index are set before any scene boots.
  AdPlacements() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    PlayerPrefs::SetInt(StoredKeys::Mode, 4);
    GlobalScripts::CurrLevelIndex = 0;
    RegisterScenes(engine, content);
  }
  // Runs before the members are destroyed, so PlayerPrefs lets go of the raw pointer while the
  // store still exists.
  ~AdPlacements() override { PlayerPrefs::Use(nullptr); }

  // Finds an object by plain name or by path and throws when there is none, since a reference
  // can't stand for a missing object.
  GameObject& Object(const std::string& name) {
    GameObject* g = name.find('/') != std::string::npos ? engine.FindPath(name) : engine.FindAny(name);
    if (!g) {
      // A path below a uniquely named object.
      std::size_t at = name.find('/');
      // For a name without a slash, at is npos: the whole name is searched for again and the loop
      // below is skipped.
      g = engine.FindAny(name.substr(0, at));
      while (g && at != std::string::npos) {
        const std::size_t next = name.find('/', at + 1);
        // With "DoubleCashWait/Card/Cash", at is 14 and next is 19, so four characters from 15
        // give "Card"; the next round has no further slash and takes the rest, "Cash".
        g = g->FindChild(name.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
      }
    }
    if (!g) throw std::runtime_error("no object " + name);
    return *g;
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  std::shared_ptr<const GameContent> content = std::make_shared<const GameContent>(Content());
  Engine engine;
};

TEST_F(AdPlacements, EachPanelCarriesThePlacementTheTableSays) {
  // No scene has this number, so the first row boots one.
  int opened = -1;
  for (const Placed& p : kPlaced) {
    SCOPED_TRACE(p.object);
    if (p.scene != opened) {
      engine.Boot(opened = p.scene);
      engine.Step(1.0 / 60);
    }
    GameObject& g = Object(p.object);
    int placements = 0;
    for (const auto& c : g.components())
      if (dynamic_cast<const AdPlacement*>(c.get())) {
        ++placements;
        EXPECT_EQ(c->TypeName(), p.component);
      }
    EXPECT_EQ(placements, 1);
    // Rows for other components have no switches to compare and pass over this.
    if (const auto* call = g.GetComponent<new_AD_Call>()) {
      EXPECT_EQ(On(*call), p.switches);
    }
  }
}

// The parts the placements are wired to, where a slip would leave a panel that never pays or a
// break that never ends.
TEST_F(AdPlacements, ThePlacementsAreWiredToTheirPanels) {
  engine.Boot(1);
  engine.Step(1.0 / 60);
  const auto& promo = *Object("CrossPromoIcon").GetComponent<ADsIcon>();
  EXPECT_EQ(promo.Link, content->crossPromotion.link);
  EXPECT_EQ(promo.Image, content->crossPromotion.pictures);
  EXPECT_FLOAT_EQ(promo.tiMe, content->crossPromotion.seconds);

  engine.Boot(2);
  engine.Step(1.0 / 60);
  const auto& coins = *Object("DoubleCashButton").GetComponent<new_AD_Call>();
  EXPECT_EQ(coins.Reward, &Object("DoubleCashWait"));
  // Stops the test here if the list is empty, because the next line reads its first element.
  ASSERT_EQ(coins.All_Coin.size(), 1u);
  // Compares addresses, so an equal-looking object elsewhere in the scene would not pass.
  EXPECT_EQ(&coins.All_Coin[0]->gameObject(), &Object("DoubleCashWait/Card/Cash"));
  const auto& pause = *Object("AdBreak").GetComponent<Load_Reward>();
  EXPECT_EQ(pause.This_P.get(), &Object("AdBreak"));
  EXPECT_EQ(pause.Next_P.get(), &Object("Loading"));
  EXPECT_FLOAT_EQ(pause.tIme, 6);

  engine.Boot(3);
  engine.Step(1.0 / 60);
  for (const char* card : {"SuccessCard", "FailureCard"}) {
    SCOPED_TRACE(card);
    // Both cards have a child called DoubleCash, so the card's name has to be part of the path.
    const auto& panel = *Object(std::string(card) + "/DoubleCash").GetComponent<GiveRewardvideoAd>();
    for (const GameObject* part : {panel.LoadingPanel, panel.loadCircle, panel.internetprob, panel.loadingVideoText,
                                   panel.videoLoadingFailed, panel.LevelReward, panel.NewReward})
      EXPECT_NE(part, nullptr);
    for (const Text* text : {panel.LoadingCounterText, panel.currRewardText, panel.NewRewardText, panel.TotalCash})
      EXPECT_NE(text, nullptr);
    ASSERT_NE(panel.RewardButton, nullptr);
    EXPECT_EQ(panel.RewardButton->gameObject().name, "RewardButton");
  }
}

}  // namespace
