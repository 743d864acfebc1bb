/*
 * Drives the weapon shop on the game's real tables: kit.json and shop.json are read into a
 * catalog, Build wires it to a scene of bare objects, and the tests call the button handlers and
 * check what is shown, saved, logged and played. Cash, ownership flags and the visited mark live
 * in PlayerPrefs, while the weapon for the mission lives in GlobalScripts::weaponIndex. The shop
 * pointer is set by Build, so a test has to boot first. The catalog tests at the end instead parse
 * small inline tables and check which mistakes are reported, and where.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "FrontendFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentFile.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenScale.h"
#include "frontend/ShopCatalog.h"
#include "game/StoredKeys.h"
#include "frontend/SwipeGuns.h"
#include "frontend/WeaponBars.h"
#include "frontend/WeaponSlection.h"
#include "kit/KitSettings.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The shop's real table, so these tests also catch an edit of the file that breaks the shop.
// Without REDMARCH_CONTENT_DIR (a plain run of the binary) the source tree's copy is used.
std::filesystem::path ContentFolder() {
  // Only an unset variable selects the fallback, which climbs three levels from
  // tests/frontend/ShopTest.cpp to the root of the source tree. If the compiler was given a
  // relative path, that fallback depends on the working directory.
  const char* dir = std::getenv("REDMARCH_CONTENT_DIR");
  return dir ? std::filesystem::path(dir)
             : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
}

KitSettings RealKit() {
  return ContentFile::LoadOrThrow(ContentFolder() / "kit.json", "content/kit.json", ReadKitSettings);
}

ShopCatalog RealCatalog() {
  // The shop reader needs the kit too, because each weapon's bars come from its kit profile. The
  // lambda refers to this local, so it may only run before the function returns.
  const KitSettings kit = RealKit();
  return ContentFile::LoadOrThrow(ContentFolder() / "shop.json", "content/shop.json",
                                  [&](const ContentNode& root) { return ReadShopCatalog(root, kit); });
}

// Just enough tuning for the small tables below: a profile for the two weapons they list.
KitSettings TwoProfiles() {
  // Default profiles are enough: the tests using them look at the reported issues, not at the
  // bars.
  KitSettings kit;
  kit.weapons["PistolM1911"] = WeaponProfile{};
  kit.weapons["AK47"] = WeaponProfile{};
  return kit;
}

// Must equal the number of weapons in shop.json, which the last test asserts; shop indexes
// therefore run from 0 to 10.
constexpr int kWeapons = 11;

// The shop scene as the game lays it out, with the scene after Back and the one at build index
// 1 told apart so each button's destination shows.
class ShopTest : public FrontendTest {
 protected:
  // The order of registration sets the build indexes: the shop is 0 and is what Boot loads, and
  // Wheel is 1, where the Spinner button leads.
  ShopTest() {
    Scene("WeaponSlection", [this](::Scene& s) { Build(s); });
    Scene("Wheel");
    Scene("MainMenu");
  }

  // Runs on every load of the shop scene, so a second boot makes new objects and moves the shop
  // pointer to them.
  void Build(::Scene& s) {
    GameObject* root = s.CreateRoot("WeaponSlection");
    root->AddComponent<AudioSource>();
    shop = root->AddComponent<WeaponSlection>();
    shop->catalog = RealCatalog();
    shop->buttonSound = click;
    GameObject* content = s.CreateRoot("Content");
    for (int i = 0; i < kWeapons; ++i) {
      // All the lists run in parallel: entry i of each belongs to weapon i of the catalog.
      const std::string n = std::to_string(i);
      shop->Weapons.push_back(s.CreateRoot("Weapon" + n));
      shop->specs.push_back(s.CreateRoot("Spec" + n));
      shop->selector.push_back(s.CreateRoot("Selector" + n));
      // Thumbnails are children of Content, the object that also gets the SwipeGuns strip when a
      // test asks for it.
      GameObject* thumbnail = content->AddChild("Thumbnail" + n);
      // Off at the start, so a tween found on later was switched on by the shop.
      thumbnail->AddComponent<TweenScale>()->SetEnabled(false);
      shop->gunsButtons.push_back(thumbnail);
    }
    shop->SelectButton = s.CreateRoot("SelectButton");
    shop->BuyButton = s.CreateRoot("BuyButton");
    shop->WeaponPriceImage = s.CreateRoot("WeaponPriceImage");
    shop->WeaponLock = s.CreateRoot("WeaponLock");
    shop->WeaponPrice = s.CreateRoot("WeaponPrice")->AddComponent<Text>();
    shop->Message = s.CreateRoot("Message")->AddComponent<Text>();
    // Stale text and, further down, a bar at 0.5 are planted so that the opening test can tell
    // they were really reset.
    shop->Message->text = "left over from an earlier visit";
    shop->Loading = s.CreateRoot("Loading");
    shop->Loading->SetActive(false);
    shop->scrollerguns = s.CreateRoot("scrollerguns")->AddComponent<Scrollbar>();
    shop->scrollerguns->SetValue(0.5f);
    // Left out by default, because the strip moves the bar by itself and would hide the position
    // the shop sets from its table.
    if (withStrip) content->AddComponent<SwipeGuns>()->scrollbar = &shop->scrollerguns->gameObject();
  }

  bool On(GameObject* g) const { return g->activeSelf(); }
  bool TweenOn(int i) const { return shop->gunsButtons[i]->GetComponent<TweenScale>()->enabled(); }
  // Which members of a list are shown, as their indexes.
  static std::vector<int> Shown(const std::vector<GameObject*>& list) {
    std::vector<int> out;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  std::vector<int> TweensOn() const {
    std::vector<int> out;
    for (int i = 0; i < kWeapons; ++i)
      if (TweenOn(i)) out.push_back(i);
    return out;
  }
  // Reads the saved value rather than a field of the shop, so a purchase has to reach the
  // preferences to be seen.
  int Cash() const { return PlayerPrefs::GetInt(StoredKeys::LevelScore); }
  std::string Price() const { return shop->WeaponPrice->text; }
  // An owned weapon shows "Using" in the place of its price.
  void ExpectOwnedLook() const {
    EXPECT_EQ(Price(), "Using");
    EXPECT_TRUE(On(shop->SelectButton));
    EXPECT_FALSE(On(shop->BuyButton));
    EXPECT_FALSE(On(shop->WeaponLock));
    EXPECT_FALSE(On(shop->WeaponPriceImage));
  }
  void ExpectLockedLook(const std::string& priceText) const {
    EXPECT_EQ(Price(), priceText);
    EXPECT_FALSE(On(shop->SelectButton));
    EXPECT_TRUE(On(shop->BuyButton));
    EXPECT_TRUE(On(shop->WeaponLock));
    EXPECT_TRUE(On(shop->WeaponPriceImage));
  }
  // Counts from the start of the test, so a test interested in a single step takes the count
  // before it and compares.
  std::size_t Clicks() const {
    std::size_t n = 0;
    for (const std::string& clip : Played()) n += clip == "click";
    return n;
  }

  // Clicks recognises the sound by this name in the list of played clips.
  std::shared_ptr<AudioClip> click = [] {
    auto c = std::make_shared<AudioClip>();
    c->name = "click";
    return c;
  }();
  // Null until the shop scene has been built, and replaced each time it is loaded again.
  WeaponSlection* shop = nullptr;
  // Set it before Boot, since Build reads it only while the scene is being laid out.
  bool withStrip = false;  // the thumbnails snap and grow as on the shop's strip
};

TEST_F(ShopTest, OpensOnThePistolOwnedWithSoundOn) {
  // Both the saved setting and the live volume start muted, so the checks below show that opening
  // the shop turns sound on.
  PlayerPrefs::SetInt(StoredKeys::Volume, 0);
  AudioListener::volume = 0.f;
  Boot();

  ExpectOwnedLook();
  EXPECT_EQ(shop->Message->text, "");
  EXPECT_EQ(shop->index, 0);
  EXPECT_THAT(Shown(shop->selector), ElementsAre(0));
  EXPECT_THAT(TweensOn(), ElementsAre(0));
  EXPECT_FLOAT_EQ(shop->scrollerguns->value(), 0.f);
  // The pistol is never bought; opening the shop writes its flag.
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::PistolM1911), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Volume), 1);
  EXPECT_FLOAT_EQ(AudioListener::volume, 1.f);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::guns), 1);
}

TEST_F(ShopTest, EveryEnablingMarksTheShopVisitedNotOnlyTheFirst) {
  Boot();
  PlayerPrefs::SetInt(StoredKeys::guns, 0);
  shop->gameObject().SetActive(false);
  // Still 0 after hiding, so it is the enabling that writes the mark.
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::guns), 0);
  shop->gameObject().SetActive(true);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::guns), 1);
}

TEST_F(ShopTest, BrowsingStopsAtBothEndsAndIgnoresOtherButtons) {
  Boot();
  // Argument 1 is the previous button and 0 the next one. At index 0 there is nothing before, so
  // the shop stays put.
  shop->nextOrprevious(1);
  EXPECT_EQ(shop->index, 0);
  ExpectOwnedLook();

  shop->nextOrprevious_b(10);
  shop->nextOrprevious(0);
  EXPECT_EQ(shop->index, 10);
  EXPECT_THAT(Shown(shop->Weapons), ElementsAre(10));

  shop->nextOrprevious(7);
  EXPECT_EQ(shop->index, 10);
  // The calls with 1, 0 and 7 each click, although none of them moves the shop.
  EXPECT_EQ(Clicks(), 3u) << "the browse buttons click; a thumbnail does not";
}

TEST_F(ShopTest, TheSceneModelsBoundTheNextButton) {
  Boot();
  // The catalog still lists 11 weapons, so stopping at 3 shows that the limit is the number of
  // models in the scene.
  shop->Weapons.resize(4);
  for (int i = 0; i < 6; ++i) shop->nextOrprevious(0);
  EXPECT_EQ(shop->index, 3);
}

TEST_F(ShopTest, WeaponIndexFollowsEveryBrowseStepOwnedOrNot) {
  // The slot of each shop weapon in the mission's weapon list.
  const std::vector<int> slots = {2, 16, 5, 18, 7, 3, 17, 6, 19, 21, 20};
  Boot();
  // Only the pistol is owned here, so the index has to follow the weapon being looked at, without
  // a purchase or Select.
  for (int i = 1; i < kWeapons; ++i) {
    shop->nextOrprevious(0);
    EXPECT_EQ(GlobalScripts::weaponIndex, slots[i]) << "shop index " << i;
  }
  // The first step back from weapon 10 lands on 9, so the walk down starts there and ends on the
  // pistol's slot 2.
  for (int i = kWeapons - 2; i >= 0; --i) {
    shop->nextOrprevious(1);
    EXPECT_EQ(GlobalScripts::weaponIndex, slots[i]) << "shop index " << i;
  }
}

TEST_F(ShopTest, ANotOwnedWeaponShowsItsLockPriceAndBuy) {
  Boot();
  // Planted as if a purchase had just been refused; moving to another weapon must clear it.
  shop->Message->text = "Sorry! You have low credit";
  shop->nextOrprevious_b(4);

  ExpectLockedLook("$4000");
  EXPECT_EQ(shop->Message->text, "");
  EXPECT_EQ(shop->wprice, 4000);
  EXPECT_THAT(Shown(shop->Weapons), ElementsAre(4));
  EXPECT_THAT(Shown(shop->specs), ElementsAre(4));
  EXPECT_THAT(Shown(shop->selector), ElementsAre(4));
  EXPECT_THAT(TweensOn(), ElementsAre(4));
  EXPECT_FLOAT_EQ(shop->scrollerguns->value(), 0.38f);
  // No frame has run since the tap, so weapon 4's tween has not scaled anything yet, and thumbnail
  // 0, whose tween was on until now, must be back at 1.
  for (int i = 0; i < kWeapons; ++i)
    EXPECT_EQ(shop->gunsButtons[i]->transform().localScale, Vector3::one()) << i;
}

TEST_F(ShopTest, OnlyAFlagOfExactlyOneCountsAsOwned) {
  struct Case {
    const char* what;
    int stored;
    bool owned;
  };
  Boot();
  for (const Case c : {Case{"never written", 0, false}, Case{"owned", 1, true},
                       Case{"edited to 2", 2, false}, Case{"negative", -1, false}}) {
    SCOPED_TRACE(c.what);
    // The flag changes behind the shop's back, so tapping the weapon already shown has to read it
    // again. The values 2 and -1 would pass a mere non-zero test.
    PlayerPrefs::SetInt(StoredKeys::Snipper, c.stored);
    shop->nextOrprevious_b(4);
    if (c.owned)
      ExpectOwnedLook();
    else
      ExpectLockedLook("$4000");
  }
}

TEST_F(ShopTest, GoingBackToThePistolShowsItOwnedEvenIfItsFlagWasLost) {
  Boot();
  shop->nextOrprevious_b(3);
  // Wiped while weapon 3 is shown; three steps back then reach index 0, where the pistol must look
  // owned whatever its flag says.
  PlayerPrefs::SetInt(StoredKeys::PistolM1911, 0);
  shop->nextOrprevious(1);
  shop->nextOrprevious(1);
  shop->nextOrprevious(1);
  EXPECT_EQ(shop->index, 0);
  ExpectOwnedLook();
  EXPECT_THAT(Shown(shop->specs), ElementsAre(0));
  EXPECT_EQ(GlobalScripts::weaponIndex, 2);
}

TEST_F(ShopTest, TooLittleCashChangesNothingAndTheWeaponStaysLocked) {
  // One short of the AK47's price of 2000.
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 1999);
  // Owning other weapons must not leak into the look of this one.
  PlayerPrefs::SetInt(StoredKeys::Deagle, 1);
  // AK47_b is a different weapon from AK47, so mixing up the two similar keys would show as owned
  // here.
  PlayerPrefs::SetInt(StoredKeys::AK47_b, 1);
  Boot();
  shop->nextOrprevious_b(2);
  shop->Buy();

  EXPECT_EQ(shop->Message->text, "Sorry! You have low credit");
  EXPECT_EQ(Cash(), 1999);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::AK47), 0);
  ExpectLockedLook("$2000");
  // A successful purchase changes the look on the next frame, so a refused one must be shown to
  // leave it alone there too.
  Frames(2);
  ExpectLockedLook("$2000");
  EXPECT_EQ(shop->Message->text, "Sorry! You have low credit");
  // The single click comes from Buy, which sounds even when it refuses; the thumbnail tap is
  // silent.
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(ShopTest, ExactCashBuysAndTheOwnedLookFollowsOnTheNextFrame) {
  // Exactly the price, so the comparison with the cash has to include equality.
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 2000);
  Boot();
  shop->nextOrprevious_b(2);
  shop->Buy();

  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::AK47), 1);
  EXPECT_TRUE(Logging::Contains("Buy AK47 1"));
  // Buy swaps the two buttons at once, while the price text and the lock wait for the next frame.
  EXPECT_TRUE(On(shop->SelectButton));
  EXPECT_FALSE(On(shop->BuyButton));
  EXPECT_EQ(Price(), "$2000") << "the price stays up until the next frame";
  EXPECT_TRUE(On(shop->WeaponLock));

  Frames(1);
  ExpectOwnedLook();
  // The flag must be down again after that frame, so the change of look is not repeated.
  EXPECT_FALSE(shop->once);
}

TEST_F(ShopTest, BuyPaysForTheWeaponTappedLast) {
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 10000);
  Boot();
  // Tapped first and then left, so its price and key must be fully replaced by those of weapon 9:
  // 10000 - 8000 leaves 2000.
  shop->nextOrprevious_b(2);
  shop->nextOrprevious_b(9);
  shop->Buy();

  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Scar), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::AK47), 0);
  EXPECT_EQ(Cash(), 2000);
  // Matches the entire log, so a second purchase line for the AK47 would fail as well.
  EXPECT_THAT(Logging::Lines(0), ElementsAre("Buy Scar 1"));
}

TEST_F(ShopTest, EachWeaponCostsItsListedPriceAndNotACentMore) {
  struct Case {
    int index;
    std::string_view key;
    int price;
  };
  // Starts at 1 because the pistol is not for sale. Both shotguns cost 5000, so only the key
  // checks tell them apart.
  const Case cases[] = {{1, StoredKeys::Deagle, 1000},  {2, StoredKeys::AK47, 2000},
                        {3, StoredKeys::AK47_b, 3000},  {4, StoredKeys::Snipper, 4000},
                        {5, StoredKeys::ShotGun, 5000}, {6, StoredKeys::ShotGun_b, 5000},
                        {7, StoredKeys::M4, 6000},      {8, StoredKeys::M4_b, 7000},
                        {9, StoredKeys::Scar, 8000},    {10, StoredKeys::M416, 9999}};
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    shop->nextOrprevious_b(c.index);
    EXPECT_EQ(Price(), "$" + std::to_string(c.price));
    // Each price is tried from both sides: for the Deagle 999 is refused and 1000 is accepted,
    // leaving 0. No frame runs in the loop, so the next tap must show the right price even though
    // the look of the last purchase was never finished.
    PlayerPrefs::SetInt(StoredKeys::LevelScore, c.price - 1);
    shop->Buy();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), 0);
    PlayerPrefs::SetInt(StoredKeys::LevelScore, c.price);
    shop->Buy();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1);
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(Logging::Contains("Buy " + std::string(c.key) + " 1"));
  }
}

TEST_F(ShopTest, AThumbnailOutsideTheTableDoesNothing) {
  Boot();
  shop->nextOrprevious_b(3);
  const std::size_t clicks = Clicks();
  // One below the table, the first index past its end, and one far beyond.
  for (int bad : {-1, 11, 1000}) {
    SCOPED_TRACE(bad);
    shop->nextOrprevious_b(bad);
    EXPECT_EQ(shop->index, 3);
    // 18 is the slot of weapon 3, which stays selected.
    EXPECT_EQ(GlobalScripts::weaponIndex, 18);
    EXPECT_THAT(TweensOn(), ElementsAre(3));
    EXPECT_THAT(Shown(shop->Weapons), ElementsAre(3));
  }
  EXPECT_EQ(Clicks(), clicks);
}

TEST_F(ShopTest, SelectOnTheWayIntoAMissionFixesTheWeaponAndLeaves) {
  Boot();
  GameObject* musicObject = GameObject::Create("GameMusic");
  auto* music = musicObject->AddComponent<AudioSource>();
  music->clip = std::make_shared<AudioClip>();
  // Looping keeps the music going, so it can only be silent later because Select stopped it.
  music->loop = true;
  music->Play();
  PlayerPrefs::SetInt(StoredKeys::AK47_b, 1);
  shop->nextOrprevious_b(3);
  // A wrong value is planted after the tap, so finding 18 below proves that Select writes the slot
  // itself.
  GlobalScripts::weaponIndex = 99;
  const std::size_t clicks = Clicks();

  shop->Select();

  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(GlobalScripts::weaponIndex, 18);
  EXPECT_THAT(Shown(shop->Weapons), IsEmpty());
  EXPECT_TRUE(On(shop->Loading));
  EXPECT_TRUE(Logging::Contains("Select Button Index Value: 3"));
  EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(ShopTest, SelectAfterAStoreVisitOnlyOpensTheLoadingPanel) {
  // This flag sends Select down its shorter path, which leaves the models, the weapon index, the
  // log and the click sound untouched.
  GlobalScripts::store = true;
  Boot();
  shop->nextOrprevious_b(0);
  // The tap has just set the pistol's slot, so 99 must be planted after it to show that Select
  // does not write it.
  GlobalScripts::weaponIndex = 99;
  const std::size_t clicks = Clicks();

  shop->Select();  // no "GameMusic" in this scene: nothing to stop

  EXPECT_TRUE(On(shop->Loading));
  EXPECT_EQ(GlobalScripts::weaponIndex, 99);
  EXPECT_THAT(Shown(shop->Weapons), ElementsAre(0));
  EXPECT_THAT(Logging::Lines(0), IsEmpty());
  EXPECT_EQ(Clicks(), clicks);
}

TEST_F(ShopTest, BackGoesToTheMainMenuAndSpinnerToBuildIndexOne) {
  Boot();
  shop->Back();
  EXPECT_EQ(Clicks(), 1u);
  // The scene change takes effect on the next frame, not inside the button call.
  Frames(1);
  EXPECT_EQ(ActiveScene(), "MainMenu");

  // Loads the shop again from build index 0, which also gives the test a new shop pointer for the
  // second button.
  engine.Boot(0);
  Frames(1);
  shop->Spinner();
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Wheel");
}

TEST_F(ShopTest, OperationsAreReachableByNameForButtonsAndTheConsole) {
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 1000);
  Boot();
  ASSERT_NE(shop->FindOperation("nextOrprevious_b"), nullptr);
  // Call answers with an error text, so an empty string means success. The 1 becomes the thumbnail
  // index, and std::monostate stands for no argument.
  EXPECT_EQ(shop->FindOperation("nextOrprevious_b")->Call(1), "");
  EXPECT_EQ(shop->FindOperation("Buy")->Call(std::monostate{}), "");
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Deagle), 1);
  // These only have to be found by name; they are not called here.
  for (const char* name : {"nextOrprevious", "Select", "Back", "Spinner", "Allweapons_Off",
                           "Allspaces_Off", "AllSelectorsOff", "AllTweenOff"})
    EXPECT_NE(shop->FindOperation(name), nullptr) << name;
}

// Whatever position the table gives the bar (0.12 lies nearer the Desert Eagle's thumbnail, 0.25
// on the edge between two), the strip comes to rest on the weapon shown and enlarges it.
TEST_F(ShopTest, TheStripSettlesOnTheShownWeaponsOwnThumbnail) {
  // The bar positions that shop.json gives the weapons, repeated here because the strip rests
  // elsewhere, at i / 10. Weapon 2, for instance, is put at 0.12 and must settle at 0.2.
  const float table[kWeapons] = {0, 0, 0.12f, 0.25f, 0.38f, 0.48f, 0.58f, 0.68f, 0.78f, 0.88f, 1.f};
  withStrip = true;
  Boot();
  // Starts with the weapons whose table position is furthest from their own thumbnail, then visits
  // the rest and ends on 0 for the button steps below.
  for (int i : {2, 3, 1, 0, 4, 5, 6, 7, 8, 9, 10, 0}) {
    SCOPED_TRACE("shop index " + std::to_string(i));
    shop->nextOrprevious_b(i);
    EXPECT_FLOAT_EQ(shop->scrollerguns->value(), table[i]) << "the browse step puts the bar where the table says";
    // Two seconds of frames give the strip time to glide to its resting place.
    Frames(120);
    EXPECT_NEAR(shop->scrollerguns->value(), static_cast<float>(i) / 10, 1e-3f);
    // Equal sizes keep the lower index, so the shown thumbnail has to be strictly larger than
    // those before it.
    int largest = 0;
    for (int j = 1; j < kWeapons; ++j)
      if (shop->gunsButtons[j]->transform().localScale.x > shop->gunsButtons[largest]->transform().localScale.x)
        largest = j;
    EXPECT_EQ(largest, i);
    for (int j = 0; j < kWeapons; ++j) {
      if (j == i) continue;
      EXPECT_NEAR(shop->gunsButtons[j]->transform().localScale.x, 0.9f, 1e-3f) << j;
    }
  }
  // The next and previous buttons go the same way.
  shop->nextOrprevious(0);
  shop->nextOrprevious(0);
  shop->nextOrprevious(0);
  Frames(120);
  // The loop ended on weapon 0, so three steps lead to weapon 3, at 3 / 10.
  EXPECT_NEAR(shop->scrollerguns->value(), 0.3f, 1e-3f);
  EXPECT_NEAR(SwipeGuns::Instance->scroll_pos, 0.3f, 1e-6f);
}

TEST_F(ShopTest, TweenOffResetsEveryThumbnailToItsRestingSize) {
  Boot();
  Frames(10);  // let thumbnail 0 pulse away from 1
  // Without this the size check below would pass even if the tween had never moved the thumbnail.
  ASSERT_NE(shop->gunsButtons[0]->transform().localScale, Vector3::one());
  shop->AllTweenOff();
  EXPECT_THAT(TweensOn(), IsEmpty());
  EXPECT_EQ(shop->gunsButtons[0]->transform().localScale, Vector3::one());
}

// A broken shop table must stop the game at start with the place of the mistake.
TEST(ShopCatalogTest, AMistakeInTheTableNamesFileLineAndField) {
  const ContentFile file = ContentFile::Parse(R"({
  "usingText": "Using",
  "lowCreditMessage": "Sorry! You have low credit",
  "weapons": [
    {"key": "PistolM1911", "name": "M1911", "stripPosition": 0, "weaponIndex": 2},
    {"key": "AK47", "name": "AK-47", "priceText": "$2000", "purchaseLog": "Buy AK47 ",
     "price": "2000",
     "stripPosition": 1.5, "weaponIndex": 5}
  ]
})",
                                              "content/shop.json");
  // The returned catalog is dropped on purpose; the mistakes collect in the file object.
  ReadShopCatalog(file.Root(), TwoProfiles());
  // Both mistakes must come out of a single read, so reading has to go on after the first one.
  std::vector<std::tuple<std::string, int, std::string>> where;
  for (const ContentIssue& issue : file.Issues())
    where.emplace_back(issue.file, issue.line, issue.field);
  EXPECT_THAT(where,
              ElementsAre(std::make_tuple("content/shop.json", 7, "weapons[1].price"),
                          std::make_tuple("content/shop.json", 8, "weapons[1].stripPosition")));
}

TEST(ShopCatalogTest, AWeaponKeyTheSavedGameDoesNotKnowIsRefused) {
  const ContentFile file = ContentFile::Parse(R"({
  "usingText": "Using",
  "lowCreditMessage": "x",
  "weapons": [
    {"key": "PistolM1911", "name": "M1911", "stripPosition": 0, "weaponIndex": 2},
    {"key": "AK74", "name": "AK-74", "price": 2000, "priceText": "$2000", "purchaseLog": "Buy AK74 ",
     "stripPosition": 0.1, "weaponIndex": 5}
  ]
})",
                                              "content/shop.json");
  ReadShopCatalog(file.Root(), TwoProfiles());
  // AK74 has no profile in the small kit either, yet only one issue may be raised for the key.
  ASSERT_EQ(file.Issues().size(), 1u);
  // rfind with position 0 tests for a prefix, which fixes the place and field but leaves the
  // wording after them free.
  EXPECT_EQ(file.Issues()[0].ToString().rfind("content/shop.json:6: weapons[1].key: ", 0), 0u)
      << file.Issues()[0].ToString();
}

// The bars promise what the mission delivers: a weapon the kit has no tuning for cannot be sold,
// and bars written into the shop's table would be a second, disagreeing source.
TEST(ShopCatalogTest, AWeaponWithoutAProfileOrWithItsOwnBarsIsRefused) {
  const ContentFile file = ContentFile::Parse(R"({
  "usingText": "Using",
  "lowCreditMessage": "x",
  "weapons": [
    {"key": "PistolM1911", "name": "M1911", "stripPosition": 0, "weaponIndex": 2},
    {"key": "Scar", "name": "SCAR", "price": 8000, "priceText": "$8000", "purchaseLog": "Buy Scar ",
     "stripPosition": 0.5, "weaponIndex": 21},
    {"key": "AK47", "name": "AK-47", "price": 2000, "priceText": "$2000", "purchaseLog": "Buy AK47 ",
     "stripPosition": 0.6, "weaponIndex": 5,
     "specs": {"damage": 99}}
  ]
})",
                                              "content/shop.json");
  ReadShopCatalog(file.Root(), TwoProfiles());
  std::vector<std::string> lines;
  for (const ContentIssue& issue : file.Issues()) lines.push_back(issue.ToString());
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0].rfind("content/shop.json:6: weapons[1].key: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("\"Scar\" has no weapon profile in content/kit.json"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("content/shop.json:10: weapons[2].specs: ", 0), 0u) << lines[1];
}

TEST(ShopCatalogTest, EveryWeaponOfTheShopShowsTheBarsOfItsOwnProfile) {
  const KitSettings kit = RealKit();
  const ShopCatalog catalog = RealCatalog();
  // Stops here if the table is short, since the loop would pass without checking anything on an
  // empty catalog.
  ASSERT_EQ(catalog.weapons.size(), static_cast<std::size_t>(kWeapons));
  for (const ShopWeapon& w : catalog.weapons) {
    SCOPED_TRACE(w.key);
    // The key links the two tables: the bars are worked out again from the kit profile and must
    // equal what the catalog reader stored.
    const WeaponBars bars = BarsFor(kit.Weapon(w.key));
    EXPECT_EQ(w.damage, bars.damage);
    EXPECT_EQ(w.range, bars.range);
    EXPECT_EQ(w.fireRate, bars.fireRate);
    EXPECT_EQ(w.accuracy, bars.accuracy);
  }
}

}  // namespace
