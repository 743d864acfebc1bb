/*
 * Drives the front-end scenes as a player would: a test opens a scene by its build index, clicks
 * named controls, steps frames of 1/60 second, then looks at the active scene, its components and
 * process-wide state. Each test has its own engine and in-memory preferences, but static state
 * such as GlobalScripts::store and the kit's hooks outlives an engine, so the fixture begins with
 * a process-start reset. A second, parameterised group needs no engine: it spoils a copy of
 * game.json and compares the one issue the reader reports.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContentDir.h"
#include "engine/content/ContentFile.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Image.h"
#include "game/GlobalScripts.h"
#include "frontend/WeaponBars.h"
#include "frontend/RadialProgressBar.h"
#include "frontend/homeLoading.h"
#include "kit/KitHooks.h"
#include "scenes/BuildList.h"
#include "scenes/GameContent.h"
#include "sdk/Device.h"

namespace {

class ScenesTest : public ::testing::Test {
 protected:
  // The store and engine members are built before this body runs, so both can be used here.
  // PlayerPrefs is pointed at the in-memory store before the scenes are registered.
  ScenesTest() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    RegisterScenes(engine, std::make_shared<const GameContent>(LoadGameContent(ContentDir())));
    RegisterGameState();
  }
  // This body runs before the members are destroyed, so PlayerPrefs has let go of the raw pointer
  // by the time the store is freed.
  ~ScenesTest() override { PlayerPrefs::Use(nullptr); }

  // May be called again within a test to boot the same engine into another scene. Index 1 is
  // MainMenu and 2 is WeaponSlection.
  void Open(int index) {
    engine.Boot(index);
    engine.Step(1.0 / 60);
  }
  // Throws when the name is not found, so callers can use the reference unchecked; GoogleTest
  // reports the exception as a failure of that test. An ASSERT would not compile here, as it needs
  // a function returning void.
  GameObject& Object(const std::string& name) {
    GameObject* g = engine.FindAny(name);
    if (!g) throw std::runtime_error("no object " + name);
    return *g;
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
};

TEST_F(ScenesTest, EveryButtonOfTheFrontEndScenesIsWired) {
  for (int index : {0, 1, 2}) {
    Open(index);
    // Counted so that a scene without a single button fails instead of passing with nothing
    // checked.
    int buttons = 0;
    engine.ForEachObject([&](GameObject& g) {
      if (auto* b = g.GetComponent<Button>()) {
        ++buttons;
        EXPECT_GT(b->onClick.listenerCount(), 0u) << g.name << " in scene " << index;
      }
      return true;
    });
    EXPECT_GT(buttons, 0) << "scene " << index;
  }
}

TEST_F(ScenesTest, LevelListsHoldAButtonForEveryCountAModeCanReach) {
  Open(1);
  // Level buttons are numbered from 0, so mode 1 with 25 levels must have Mode1Level24 and must
  // not have Mode1Level25. Only these two names at the end of each list are looked up.
  const int sizes[4] = {25, 10, 25, 45};
  for (int mode = 1; mode <= 4; ++mode) {
    const std::string prefix = "Mode" + std::to_string(mode) + "Level";
    EXPECT_NE(engine.FindAny(prefix + std::to_string(sizes[mode - 1] - 1)), nullptr) << mode;
    EXPECT_EQ(engine.FindAny(prefix + std::to_string(sizes[mode - 1])), nullptr) << mode;
  }
}

TEST_F(ScenesTest, TheShopsLoadingPanelLeadsIntoTheMissionOrBackToTheMenu) {
  GlobalScripts::store = false;
  Open(2);
  EXPECT_NE(Object("Loading").GetComponent<RadialProgressBar>(), nullptr);
  EXPECT_EQ(Object("Loading").GetComponent<homeLoading>(), nullptr);
  // The same panel gets a different component depending on this flag, so the flag is set before
  // the scene is loaded again.
  GlobalScripts::store = true;
  SceneManager::LoadScene("WeaponSlection");
  engine.Step(1.0 / 60);
  EXPECT_EQ(Object("Loading").GetComponent<RadialProgressBar>(), nullptr);
  ASSERT_NE(Object("Loading").GetComponent<homeLoading>(), nullptr);
  EXPECT_EQ(Object("Loading").GetComponent<homeLoading>()->sceneName, "MainMenu");
}

TEST_F(ScenesTest, AStoreVisitSelectsAndReturnsToTheMenu) {
  Open(1);
  ASSERT_EQ(Pointer::Click(Object("StoreButton")), "");
  engine.Step(1.0 / 60);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "WeaponSlection");
  engine.Step(1.0 / 60);
  ASSERT_EQ(Pointer::Click(Object("SelectButton")), "");
  // Waits at most 150 frames, 2.5 seconds of game time, and stops as soon as the menu is active.
  for (int i = 0; i < 150 && SceneManager::GetActiveScene().name != "MainMenu"; ++i) engine.Step(1.0 / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_TRUE(Object("modePanel").activeSelf()) << "back from the shop, the menu opens on the modes";
  EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(ScenesTest, TheStripStaysOnTheWeaponABrowseStepMovedItTo) {
  Open(2);
  engine.Step(1.0 / 60);
  ASSERT_EQ(Pointer::Click(Object("ScarThumb")), "");
  // Two seconds of frames let the strip come to rest. The tolerance below accepts 0.895 to 0.905,
  // so a strip left at 0.88 would fail.
  for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60);
  // Scar's place on the strip is 0.88; let go, the strip settles on the nearest thumbnail.
  EXPECT_NEAR(Object("scrollerguns").GetComponent<Scrollbar>()->value(), 0.9f, 0.005f);
  EXPECT_LT(Object("PistolM1911Thumb").transform().localScale.x, 0.95f);
  EXPECT_GT(Object("ScarThumb").transform().localScale.x, 1.f);
}

TEST_F(ScenesTest, ThePolicyLinksOpenTheConfiguredAddress) {
  Open(0);
  const std::string policy = LoadGameContent(ContentDir()).privacyPolicyUrl;
  Object("PP").SetActive(true);
  ASSERT_EQ(Pointer::Click(Object("PrivacyPolicy")), "");
  EXPECT_EQ(Device::lastOpenedUrl(), policy);
  Open(1);
  Object("Setting").SetActive(true);
  // Cleared between the two clicks, so the second check cannot pass on the address left by the
  // first.
  Device::ResetForProcessStart();
  ASSERT_EQ(Pointer::Click(Object("PrivacyPolicy")), "");
  EXPECT_EQ(Device::lastOpenedUrl(), policy);
}

TEST_F(ScenesTest, ExitYesQuitsTheGame) {
  Open(1);
  ASSERT_EQ(Pointer::Click(Object("ExitButton")), "");
  EXPECT_TRUE(Object("dialogexit").activeSelf());
  ASSERT_EQ(Pointer::Click(Object("ButtonYes")), "");
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(ScenesTest, KitHooksFilledInOneSceneAreEmptyInTheNext) {
  Open(1);
  // The bodies are empty because the test asks only whether each hook is set, not what it does.
  KitHooks::enemyHitAlive = [](EnemyDamage&, float) {};
  KitHooks::enemyDeath = [](EnemyDamage&, bool, bool) {};
  KitHooks::bodyPartHit = [](BodyPart&, const HeadShotInfo&) {};
  KitHooks::playerHit = [](PlayerBody&, float) {};
  KitHooks::playerDeath = [](PlayerBody&) {};
  KitHooks::weaponPickup = [](WeaponPickup&) {};
  engine.Step(1.0 / 60);
  ASSERT_TRUE(KitHooks::playerDeath) << "a hook lasts as long as its scene";

  SceneManager::LoadScene("WeaponSlection");
  engine.Step(1.0 / 60);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "WeaponSlection");
  EXPECT_FALSE(KitHooks::enemyHitAlive);
  EXPECT_FALSE(KitHooks::enemyDeath);
  EXPECT_FALSE(KitHooks::bodyPartHit);
  EXPECT_FALSE(KitHooks::playerHit);
  EXPECT_FALSE(KitHooks::playerDeath);
  EXPECT_FALSE(KitHooks::weaponPickup);
}

// The shop's details panels draw the bars the kit's profiles give, so the shop shows the
// weapons as the mission plays them: the sniper reaches furthest, the shotgun hits hardest.
TEST_F(ScenesTest, TheShopsDetailPanelsDrawTheBarsOfTheKitsProfiles) {
  Open(2);
  const GameContent content = LoadGameContent(ContentDir());
  // Looks for the bar inside one weapon's panel, since every panel uses the same four bar names.
  auto bar = [&](const std::string& key, const char* stat) {
    GameObject* fill = Object(key + "Spec").FindChild(stat);
    if (!fill) throw std::runtime_error("no bar " + std::string(stat) + " on " + key);
    return fill->GetComponent<Image>()->fillAmount();
  };
  for (const ShopWeapon& w : content.shop.weapons) {
    SCOPED_TRACE(w.key);
    // Profile bars run on a scale of 100 while an image's fill runs to 1, so a bar of 80 is drawn
    // as 0.8.
    const WeaponBars bars = BarsFor(content.kit.Weapon(w.key));
    EXPECT_FLOAT_EQ(bar(w.key, "Damage"), bars.damage / 100.f);
    EXPECT_FLOAT_EQ(bar(w.key, "Range"), bars.range / 100.f);
    EXPECT_FLOAT_EQ(bar(w.key, "FireRate"), bars.fireRate / 100.f);
    EXPECT_FLOAT_EQ(bar(w.key, "Accuracy"), bars.accuracy / 100.f);
  }
  // The loop compares the panels with the profiles they come from and would still pass if those
  // changed together; these two lines pin the order between weapons.
  EXPECT_GT(bar("Snipper", "Range"), bar("M416", "Range"));
  EXPECT_GT(bar("ShotGun", "Damage"), bar("AK47", "Damage"));
}

// The shipped game.json with one mistake made in it, written out one field per line.
struct BadGameFile {
  const char* name;
  std::function<void(nlohmann::ordered_json&)> spoil;
  // The whole expected message, compared word for word, including the path label given to the
  // parser.
  const char* issue;
};

void PrintTo(const BadGameFile& c, std::ostream* os) { *os << c.name; }

class GameFileTest : public ::testing::TestWithParam<BadGameFile> {};

TEST_P(GameFileTest, MistakesNameFileLineAndField) {
  std::ifstream in(ContentDir() / "game.json");
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in);
  GetParam().spoil(doc);
  const ContentFile file = ContentFile::Parse(doc.dump(2), "content/game.json");
  GameContent content;
  ReadGameFile(file.Root(), content);
  // One issue exactly: the shipped file adds none of its own and a mistake sets off no follow-on
  // complaints. Stopping here also keeps front() off an empty list.
  ASSERT_EQ(file.Issues().size(), 1u);
  EXPECT_EQ(file.Issues().front().ToString(), GetParam().issue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameFileTest,
    ::testing::Values(
        BadGameFile{"MissingText", [](auto& d) { d["texts"].erase("menu.play"); },
                    "content/game.json:13: texts.menu.play: missing"},
        // Put first among the texts, so its line stays put as texts are added.
        BadGameFile{"UnknownText",
                    [](auto& d) {
                      nlohmann::ordered_json texts = {{"menu.plya", "Play"}};
                      for (const auto& [key, text] : d["texts"].items()) texts[key] = text;
                      d["texts"] = texts;
                    },
                    "content/game.json:14: texts.menu.plya: no screen shows a text of this name"},
        BadGameFile{"NotAWebAddress", [](auto& d) { d["privacyPolicyUrl"] = "javascript:alert(1)"; },
                    "content/game.json:2: privacyPolicyUrl: must be an http or https address"},
        BadGameFile{"NoAddress", [](auto& d) { d.erase("privacyPolicyUrl"); },
                    "content/game.json:1: privacyPolicyUrl: missing"},
        BadGameFile{"PromotionLinkNotAWebAddress", [](auto& d) { d["crossPromotion"]["link"] = "file:///etc/passwd"; },
                    "content/game.json:5: crossPromotion.link: must be an http or https address"},
        BadGameFile{"PromotionPictureUnknown", [](auto& d) { d["crossPromotion"]["pictures"][1] = "gun"; },
                    "content/game.json:8: crossPromotion.pictures[1]: is not a picture the screens can draw"},
        BadGameFile{"PromotionWithoutPictures",
                    [](auto& d) { d["crossPromotion"]["pictures"] = nlohmann::ordered_json::array(); },
                    "content/game.json:6: crossPromotion.pictures: has 0 items, expected at least 1"},
        BadGameFile{"PromotionPicturesTooFast", [](auto& d) { d["crossPromotion"]["seconds"] = 0; },
                    "content/game.json:11: crossPromotion.seconds: 0 is out of range (0.5 to 3600)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
