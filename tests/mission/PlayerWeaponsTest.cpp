/*
 * Sets up a player with an inventory of weapon slots on a bare ground, drives it through input
 * flags and direct calls, and checks which slot is in hand, owned, dropped or shown on the panel.
 * A world first resets the process-wide state and installs its own in-memory preferences. Start
 * then writes the saved keys and the shop choice before the scene boots, because the inventory
 * takes its slots from them. From there a test moves game time on by fixed frames: Settle passes
 * the quiet start, Switched covers the swap itself and SwitchOver the lock-out behind it. Table
 * tests build a new world for each row, so no row inherits another's weapons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KitContent.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/GlobalScripts.h"
#include "kit/AimControl.h"
#include "kit/KitAnimator.h"
#include "kit/KitHooks.h"
#include "kit/KitInput.h"
#include "kit/KitPrefabs.h"
#include "kit/KitSettings.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerMovement.h"
#include "kit/Weapon.h"
#include "kit/WeaponPickup.h"
#include "mission/MissionHooks.h"
#include "mission/PlayerWeapons.h"

namespace {

// What lies on the ground after a drop: a body of mass 1, so its speed is the throw's strength.
const Prefab& DroppedGun() {
  // Static, because the slots keep a pointer to this prefab in weaponDropObj: it has to outlive
  // each world that refers to it.
  static const Prefab prefab{"DroppedGun", [](GameObject& root) {
                               root.AddComponent<Rigidbody>()->mass = 1;
                               root.AddComponent<BoxCollider>()->size = {0.1f, 0.2f, 0.6f};
                               root.AddComponent<WeaponPickup>();
                             }};
  return prefab;
}

// The saved game and shop choice a mission starts from.
struct Loadout {
  // Written to the preferences as integers before the scene boots. Ownership needs exactly 1: a
  // row below stores 2 for the AK47 and the slot stays locked.
  std::vector<std::pair<std::string, int>> keys;
  // A slot number. At 0 no choice was made and the scene's own firstWeapon, slot 2, is taken.
  int weaponIndex = 0;
};

// Button indices run from 0 to 10; the Scar in boughtSlots uses the last one, so a smaller panel
// would leave it without a button.
constexpr int kButtons = 11;

// The player on a flat ground with the inventory and a handful of slots: empty hands, a backup
// (1), the pistol (2), the AK47 (5), the M4 (6), the sniper (7), the picked-up rifle (4), the
// grenade (10), the M4_b (19) and two bought shop weapons (Deagle 16, Scar 21), every slot at the
// height the switch keeps, with the weapon panel's pieces and the mission's hooks.
class WeaponsWorld {
 public:
  // The reset comes first, so the settings and the store installed after it stay in force whatever
  // it clears. The store already exists here, since members are initialised before the
  // constructor's body runs.
  WeaponsWorld() {
    ProcessStart::ResetAll();
    KitSettings::Use(LoadKitSettings());
    PlayerPrefs::Use(store.get());
  }
  // The global preferences hold a bare pointer to the store. This body runs before the members are
  // destroyed, so the pointer is taken away while the store is still alive.
  ~WeaponsWorld() {
    PlayerPrefs::Use(nullptr);
    KitHooks::ResetForProcessStart();
  }
  // The scene builder captures this, and the preferences point at this world's store, so a world
  // has to stay where it was made.
  WeaponsWorld(const WeaponsWorld&) = delete;
  WeaponsWorld& operator=(const WeaponsWorld&) = delete;

  // Call once, before anything that uses rig or inventory, which Build fills in. The single step
  // at the end lets the scene's first frame run, so a test finds the first weapon already in hand.
  void Start(const Loadout& loadout) {
    for (const auto& [key, value] : loadout.keys) PlayerPrefs::SetInt(key, value);
    // A static that outlives the world, so it is written even when it is 0; otherwise the choice
    // of an earlier world would carry over.
    GlobalScripts::weaponIndex = loadout.weaponIndex;
    engine.AddScene("GamePlay", [this](Scene& s) { Build(s); });
    engine.Boot();
    engine.Step(kFrame);
  }
  // Past the scene's first two seconds, when input starts to count.
  void Settle() { GameSeconds(PlayerWeapons::kQuietAfterLoad + 0.1); }

  void Frames(int n) {
    for (int k = 0; k < n; ++k) engine.Step(kFrame);
  }
  // Steps until game time, not a frame count, has moved on: at normal speed 0.25 s takes 15
  // frames. The 1e-9 absorbs rounding, so a sum of frames that lands a hair short of the end costs
  // no extra frame. With timeScale at 0 the clock stands still and the loop would not end by
  // itself, hence the guard. Use Frames while the game is frozen.
  void GameSeconds(double seconds) {
    const double end = Time::time + seconds - 1e-9;
    for (int guard = 0; Time::time < end && guard < 100000; ++guard) engine.Step(kFrame);
  }
  // A switch started now is complete: the weapon goes down and the new one comes up.
  void Switched() { GameSeconds(0.25); }
  // And the lock-out after it is over.
  void SwitchOver() { GameSeconds(PlayerWeapons::kSwitchSeconds + 0.05); }
  // A reference, so a test writes straight into the state that the following frames read.
  KitInputState& In() { return rig.input->state; }
  Weapon* At(int slot) const { return inventory->WeaponAt(slot); }
  // Asks for each button's own active flag, so the result holds while the panel around them is
  // closed, as it is after Start.
  std::set<int> ShownButtons() const {
    std::set<int> shown;
    for (int i = 0; i < kButtons; ++i)
      if (inventory->button[static_cast<std::size_t>(i)]->activeSelf()) shown.insert(i);
    return shown;
  }
  // Finds the thrown copy by the prefab's name plus the clone suffix. Null as long as nothing has
  // been dropped.
  GameObject* Dropped() const { return engine.Find("DroppedGun(Clone)"); }

  static constexpr double kFrame = 1.0 / 60;
  // Declared before the engine, so it is destroyed after the engine and the scene objects it
  // holds.
  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
  PlayerRig rig;
  PlayerWeapons* inventory = nullptr;

 private:
  void Build(Scene& s) {
    InstallMissionHooks();
    GameObject* ground = s.CreateRoot("Ground");
    // The box is 1 high and its centre lies 0.5 down, so its top face is at height 0.
    ground->transform().localPosition = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
    GameObject* player = s.CreateRoot("Player");
    // The inventory is created inside BuildPlayer through this callback, which also keeps its
    // pointer under its full type for the tests.
    rig = BuildPlayer(*player, KitSettings::Current(), [this](GameObject& g) {
      inventory = g.AddComponent<PlayerWeapons>();
      return inventory;
    });
    GameObject& holder = inventory->gameObject();
    // Two sources on one object: the audio test below takes the second of them, aSources.at(1).
    holder.AddComponent<AudioSource>();
    holder.AddComponent<AudioSource>();
    inventory->changesnd = AudioClipLibrary::Get("weapon_switch");
    // The scene's own choice. It is used when the loadout names none, and also when the chosen
    // slot is no shop choice, as with the Deagle in 16.
    inventory->firstWeapon = 2;

    GameObject* hands = holder.AddChild("Hands");
    auto* handsWeapon = hands->AddComponent<Weapon>();
    // Owned from the start, so there is something to fall back on when nothing else is left. The
    // two flags below keep it from being thrown away and from being counted in totalWeapons.
    handsWeapon->haveWeapon = true;
    handsWeapon->droppable = false;
    handsWeapon->addsToTotalWeaps = false;
    hands->SetActive(false);
    const KitSettings& kit = KitSettings::Current();
    // The backup shares the Deagle's settings but gets no drop prefab, unlike the guns added by
    // the loop below.
    AddWeapon(rig, 1, "Deagle", kit, false);
    // The map hands the slots out in ascending order. Slots 4 and 6 share the settings of one key
    // but are separate weapons: a saved M4 opens 6, while 4 is opened by a pickup.
    for (const auto& [slot, key] : std::map<int, std::string>{{2, "PistolM1911"}, {3, "ShotGun"}, {4, "M4"},
                                                              {5, "AK47"}, {6, "M4"}, {7, "Snipper"},
                                                              {16, "Deagle"}, {19, "M4_b"}, {21, "Scar"}})
      AddWeapon(rig, slot, key, kit, false)->weaponDropObj = &DroppedGun();
    Weapon* grenade = AddGrenadeWeapon(rig, 10, kit, true);
    // Slot 0 stands for empty hands, which is why a currentWeapon of 0 in the tests means that no
    // gun is held.
    inventory->weaponOrder[0] = hands;
    inventory->grenadeOrder = {&grenade->gameObject()};
    // Each entry ties a slot to its saved key and its panel button: an owned Deagle sits in slot
    // 16 and lights button 6, an owned Scar sits in 21 and lights button 10.
    inventory->boughtSlots = {{16, "Deagle", 6, ""}, {21, "Scar", 10, ""}};
    // The slot numbers have gaps, so the list holds null entries that must be skipped. The 0.3 is
    // the resting height that the five-switch test checks again.
    for (GameObject* slot : inventory->weaponOrder)
      if (slot) slot->transform().localPosition.y = 0.3f;

    GameObject* ui = s.CreateRoot("UI");
    inventory->weaponsPanel = ui->AddChild("weaponsPanel");
    inventory->weaponsPanel->SetActive(false);
    // The buttons start hidden one by one, so those found active later were turned on by the
    // inventory itself.
    for (int i = 0; i < kButtons; ++i) {
      GameObject* b = inventory->weaponsPanel->AddChild("button" + std::to_string(i));
      b->SetActive(false);
      inventory->button.push_back(b);
    }
    inventory->grenades = ui->AddChild("grenades")->AddComponent<Text>();
  }
};

// The test framework makes a new fixture object for each test, and with it a new world. Start is
// left to the test, since it decides the loadout.
class PlayerWeaponsTest : public ::testing::Test, public WeaponsWorld {};

// -- Start -------------------------------------------------------------------------------------

TEST(PlayerWeaponsStartTest, OwnedSlotsAndTheFirstWeaponComeFromTheSavedGameAndTheShopChoice) {
  const std::vector<std::pair<std::string, int>> pistol{{"PistolM1911", 1}};
  // inHand shows two different fallbacks. A choice the inventory accepts but the player does not
  // own ends in empty hands, as for the Scar never bought: 21 gives 0. A choice it does not accept
  // gives the scene's own weapon: 16 gives 2, though the Deagle stays owned.
  struct Case {
    const char* row;
    Loadout loadout;
    int inHand;
    std::set<int> owned;  // slots 1 to 21
    // Panel indices, not slots: the sniper is slot 7 but button 3. Button 0 is in each set, even
    // with nothing owned.
    std::set<int> buttons;
    // Lines that have to be in the log. Further lines do not fail the row.
    std::vector<std::string> logs;
  } cases[] = {
      {"pistol, the shop's pistol", {pistol, 2}, 2, {2}, {0, 1}, {"PistolM1911 set as first weapon"}},
      {"the sniper chosen and owned", {{{"PistolM1911", 1}, {"Snipper", 1}}, 7}, 7, {2, 7}, {0, 1, 3},
       {"Sinper set as first weapon"}},
      // The Deagle's slot is no shop choice: the scene's own first weapon, the Deagle still owned.
      {"the Deagle chosen", {{{"PistolM1911", 1}, {"Deagle", 1}}, 16}, 2, {2, 16}, {0, 1, 6}, {}},
      {"the Scar chosen, never bought", {pistol, 21}, 0, {2}, {0, 1}, {}},
      {"the Scar chosen and bought", {{{"PistolM1911", 1}, {"Scar", 1}}, 21}, 21, {2, 21}, {0, 1, 10}, {}},
      {"a flag of 2 is not owned", {{{"PistolM1911", 1}, {"AK47", 2}}, 5}, 0, {2}, {0, 1}, {}},
      {"no choice made keeps the scene's", {{{"PistolM1911", 1}, {"ShotGun", 1}}, 0}, 2, {2, 3}, {0, 1, 4},
       {"Pickup_Shotgun set as first weapon"}},
      // The rifle's and the second rifle's lines are crossed, as players' reports know them; the
      // second rifle has no button.
      {"both rifles", {{{"M4", 1}, {"M4_b", 1}}, 19}, 19, {6, 19}, {0, 5},
       {"Pickup_M4_b set as first weapon", "Pickup_M4 set as first weapon"}},
      {"nothing owned at all", {{}, 2}, 0, {}, {0}, {}},
      {"the AK47 chosen", {{{"PistolM1911", 1}, {"AK47", 1}}, 5}, 5, {2, 5}, {0, 1, 2}, {"Pickup_Ak47 set as first weapon"}},
  };
  for (const Case& c : cases) {
    WeaponsWorld w;
    w.Start(c.loadout);
    EXPECT_EQ(PlayerWeapons::instance, w.inventory) << c.row;
    EXPECT_EQ(w.inventory->currentWeapon, c.inHand) << c.row;
    EXPECT_TRUE(w.inventory->weaponOrder[static_cast<std::size_t>(c.inHand)]->activeSelf()) << c.row;
    // The aim code keeps its own pointer to the weapon, which has to name the same object as the
    // inventory's slot.
    EXPECT_EQ(w.rig.aim->weapon, w.At(c.inHand)) << c.row;
    std::set<int> owned;
    // Empty hands are marked as owned in Build and the grenade has no saved key here, so neither
    // slot says anything about the loadout.
    for (int slot = 1; slot < static_cast<int>(w.inventory->weaponOrder.size()); ++slot)
      if (slot != 10 && w.At(slot) && w.At(slot)->haveWeapon) owned.insert(slot);
    EXPECT_EQ(owned, c.owned) << c.row;
    EXPECT_EQ(w.ShownButtons(), c.buttons) << c.row;
    for (const std::string& line : c.logs) EXPECT_TRUE(Logging::Contains(line)) << c.row << ": " << line;
    EXPECT_TRUE(Logging::Contains("weapon number " + std::to_string(c.inHand))) << c.row;
  }
}

TEST_F(PlayerWeaponsTest, TheSixKeysAreReadInTheirOrderAndTheBackupNeitherDropsNorCounts) {
  Start({{{"PistolM1911", 1}, {"M4", 1}, {"M4_b", 1}, {"Snipper", 1}, {"AK47", 1}, {"ShotGun", 1}}, 2});
  const std::vector<std::string> lines = Logging::Lines(0);
  const std::vector<std::string> expected = {"PistolM1911 set as first weapon", "Pickup_M4_b set as first weapon",
                                             "Pickup_M4 set as first weapon",   "Sinper set as first weapon",
                                             "Pickup_Ak47 set as first weapon", "Pickup_Shotgun set as first weapon"};
  // Keeps the six lines in the order they were logged and drops the rest, so other lines in
  // between do no harm while a swapped, missing or doubled one fails the comparison.
  std::vector<std::string> got;
  for (const std::string& l : lines)
    if (std::find(expected.begin(), expected.end(), l) != expected.end()) got.push_back(l);
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(At(1)->droppable);
  EXPECT_FALSE(At(1)->addsToTotalWeaps);
  EXPECT_EQ(inventory->totalWeapons, 6);  // 2, 3, 5, 6, 7, 19
  // The check covers locked slots as well as owned ones. The number has to match the index because
  // a dropped gun carries it, and picking the gun up uses it to find the slot.
  for (std::size_t i = 0; i < inventory->weaponOrder.size(); ++i) {
    if (!At(static_cast<int>(i))) continue;
    EXPECT_EQ(At(static_cast<int>(i))->weaponNumber, static_cast<int>(i));
  }
  // The slot number worked out from the object in grenadeOrder, which names the weapon but not its
  // index.
  EXPECT_EQ(inventory->grenadeWeapon, 10);
}

// -- The weapon panel ----------------------------------------------------------------------------

TEST_F(PlayerWeaponsTest, APanelButtonOfAnOwnedWeaponSwitchesAndCloses_OfAnUnownedOneOnlyCloses) {
  Start({{{"PistolM1911", 1}, {"AK47", 1}}, 2});
  Settle();
  // The panel's buttons reach the inventory by these names, so renaming an operation would cut the
  // button off.
  const Operation* open = inventory->FindOperation("weapons");
  const Operation* change = inventory->FindOperation("weaponsChange");
  ASSERT_TRUE(open && change);

  EXPECT_EQ(open->Call({}), "");
  EXPECT_TRUE(inventory->weaponsPanel->activeSelf());
  // The argument is a slot, not a button index: the AK47 is slot 5 behind button 2. The panel
  // closes within the call, while the weapon needs the wait below.
  EXPECT_EQ(change->Call(5), "");
  EXPECT_FALSE(inventory->weaponsPanel->activeSelf());
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 5);
  EXPECT_TRUE(inventory->weaponOrder[5]->activeSelf());
  EXPECT_FALSE(inventory->weaponOrder[2]->activeSelf());
  // Without this wait the next request would fall within the lock-out, and its refusal would prove
  // nothing about ownership.
  SwitchOver();

  open->Call({});
  change->Call(7);  // the sniper is not owned
  EXPECT_FALSE(inventory->weaponsPanel->activeSelf());
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 5);
  EXPECT_TRUE(inventory->weaponOrder[5]->activeSelf());
}

// -- Switching -----------------------------------------------------------------------------------

TEST_F(PlayerWeaponsTest, NoSwitchInTheFirstTwoSecondsWhileFrozenOrWithinTheLockOuts) {
  Start({{{"PistolM1911", 1}, {"AK47", 1}, {"M4", 1}}, 2});
  // With the first frame and the wait in Switched, the check comes about 1.77 s into the scene,
  // still within the quiet time. The press must also be forgotten, since the pistol is still in
  // hand after Settle.
  GameSeconds(1.5);
  In().nextPress = true;
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 2) << "the scene's first two seconds";
  Settle();

  Time::timeScale = 0;
  In().nextPress = true;
  // Frames, since game time does not move at speed 0. The press made here must not be saved up and
  // carried out once the game runs again, which the wait after it would show.
  Frames(3);
  Time::timeScale = 1;
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 2) << "frozen";

  In().nextPress = true;
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 5);
  In().nextPress = true;  // 0.25 s after the last switch
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 5) << "within 0.87 s of a switch";
  // The two waits since the switch began took 0.5 s. Another 0.87 - 0.5 + 0.05 = 0.42 s makes 0.92
  // s, just past the lock-out. This also shows that the refused press did not restart it: counted
  // from that press, at 0.25 s, the lock would last until 1.12 s.
  GameSeconds(PlayerWeapons::kSwitchSeconds - 0.5 + 0.05);
  In().nextPress = true;
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 6);

  SwitchOver();
  inventory->sprintSwitchTime = Time::time;  // as a sprint change leaves it
  Frames(1);
  In().previousPress = true;
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 6) << "within 0.44 s of a sprint change";
  // The frame and the 0.25 s above already count towards the 0.44 s, so the remaining 0.19 s is
  // enough to get just past it.
  GameSeconds(PlayerWeapons::kSprintSwitchSeconds - 0.25);
  In().previousPress = true;
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 5);
}

TEST_F(PlayerWeaponsTest, NextAndPreviousWrapRoundTheOwnedSlotsAndNumbersPickDirectly) {
  Start({{{"PistolM1911", 1}, {"AK47", 1}, {"M4_b", 1}}, 2});
  Settle();
  // A step starts from the slot the one before it left. The stops on the round are 2, 5 and 19;
  // empty hands, the backup and the grenade are passed over. So previous from 2 wraps to 19 and
  // next from 19 wraps to 2. Wheel up acts as next, 5 to 19, and wheel down as previous, 19 to 5.
  const struct {
    const char* press;
    int expected;
  } steps[] = {{"previous", 19}, {"next", 2}, {"next", 5}, {"wheel up", 19}, {"wheel down", 5}, {"number 2", 2},
               {"number 7", 2},  // not owned
               {"holster", 0},   {"next", 2}};
  for (const auto& s : steps) {
    const std::string p = s.press;
    if (p == "previous") In().previousPress = true;
    if (p == "next") In().nextPress = true;
    if (p == "wheel up") In().wheel = 1;
    if (p == "wheel down") In().wheel = -1;
    if (p == "number 2") In().number = 2;
    if (p == "number 7") In().number = 7;
    if (p == "holster") In().holsterPress = true;
    Switched();
    EXPECT_EQ(inventory->currentWeapon, s.expected) << p;
    // Waits out the lock-out, so that a step that changes nothing does so by its own rule.
    SwitchOver();
  }
}

TEST_F(PlayerWeaponsTest, FiveSwitchesLeaveEverySlotAtItsRestingHeight) {
  Start({{{"PistolM1911", 1}, {"AK47", 1}}, 2});
  Settle();
  // The switch moves the weapons down and up. A small error in putting one back would add up over
  // several switches, so the heights are checked after each of them, for the hidden slots too.
  for (int k = 0; k < 5; ++k) {
    inventory->weaponsChange(k % 2 == 0 ? 5 : 2);
    Switched();
    SwitchOver();
    EXPECT_EQ(inventory->currentWeapon, k % 2 == 0 ? 5 : 2) << "switch " << k;
    for (GameObject* slot : inventory->weaponOrder) {
      if (!slot) continue;
      EXPECT_FLOAT_EQ(slot->transform().localPosition.y, 0.3f) << slot->name << " after switch " << k;
    }
  }
}

TEST_F(PlayerWeaponsTest, ASwitchAfterTheFirstSecondsSoundsAndDipsTheCamera) {
  Start({{{"PistolM1911", 1}, {"AK47", 1}}, 2});
  EXPECT_TRUE(AudioListener::Played(0).empty()) << "the first weapon comes silently";
  Settle();
  inventory->weaponsChange(5);
  // No frame has run since the call, so the camera's trigger and the dip must be set by
  // weaponsChange itself. The dip of -0.4 has to be back at 0 once the switch is done.
  const KitAnimator* camera = rig.cameraObj->GetComponent<KitAnimator>();
  EXPECT_EQ(camera->lastTrigger(), "CamSwitch");
  EXPECT_FLOAT_EQ(rig.aim->switchMove, -0.4f);
  const std::vector<std::string> played = AudioListener::Played(0);
  EXPECT_NE(std::find(played.begin(), played.end(), "weapon_switch"), played.end());
  Switched();
  EXPECT_FLOAT_EQ(rig.aim->switchMove, 0.f);
  // The trigger is looked for on the weapon coming up, slot 5, not on the pistol going down.
  EXPECT_EQ(At(5)->weaponAnimator->lastTrigger(), "SwitchReverse");
}

// -- Drops ---------------------------------------------------------------------------------------

TEST(PlayerWeaponsDropTest, DroppingTheLastCountingWeaponFallsBackToTheBackupOrEmptyHands) {
  const struct {
    const char* row;
    bool backupOwned;
    // At 1 the player gets empty hands even though the backup is owned; at 100 the same drop
    // brings the backup up.
    float hitPoints;
    bool pistolOwned;
    int expected;
  } cases[] = {
      {"backup owned", true, 100, false, 1},
      {"nearly dead", true, 1, false, 0},
      {"no backup", false, 100, false, 0},
      // A weapon that counts is left: the next-weapon rule takes it, passing over the backup.
      {"the pistol left", true, 100, true, 2},
  };
  for (const auto& c : cases) {
    WeaponsWorld w;
    std::vector<std::pair<std::string, int>> keys{{"AK47", 1}};
    if (c.pistolOwned) keys.emplace_back("PistolM1911", 1);
    w.Start({keys, 5});
    // Set by hand after Start: the saved Deagle key opens slot 16, not the backup in slot 1.
    w.At(1)->haveWeapon = c.backupOwned;
    w.rig.body->hitPoints = c.hitPoints;
    w.Settle();
    ASSERT_EQ(w.inventory->currentWeapon, 5) << c.row;
    w.In().dropPress = true;
    w.Switched();
    EXPECT_FALSE(w.At(5)->haveWeapon) << c.row;
    EXPECT_NE(w.Dropped(), nullptr) << c.row;
    EXPECT_EQ(w.inventory->currentWeapon, c.expected) << c.row;
  }
}

TEST(PlayerWeaponsDropTest, AThrowIsStrongestStepping_ForwardAndTumblesEitherWay) {
  const struct {
    const char* row;
    bool forward, backward, death;
    // Dying halves the throw: 8 becomes 4 when stepping forward, and 4 becomes 2 when standing.
    float strength;
  } cases[] = {
      {"stepping forward", true, false, false, 8}, {"stepping back", false, true, false, 2},
      {"standing", false, false, false, 4},        {"dying forward", true, false, true, 4},
      {"dying", false, false, true, 2},
  };
  for (const auto& c : cases) {
    WeaponsWorld w;
    w.Start({{{"PistolM1911", 1}, {"AK47", 1}}, 5});
    w.Settle();
    // The walker's flags are set and the weapon dropped with no frame in between, so the walker
    // cannot overwrite them. The checks follow in the same frame, so the velocity read is that of
    // the throw alone.
    w.inventory->walkerComponent->movingForward = c.forward;
    w.inventory->walkerComponent->movingBackward = c.backward;
    w.inventory->deadDropped = c.death;
    w.inventory->DropWeapon(5);
    GameObject* gun = w.Dropped();
    ASSERT_NE(gun, nullptr) << c.row;
    const Rigidbody* body = gun->GetComponent<Rigidbody>();
    EXPECT_NEAR(body->velocity.magnitude(), c.strength, 1e-3f) << c.row;
    EXPECT_GT(Vector3::Dot(body->velocity, w.rig.cameraObj->transform().forward()), 0) << c.row;
    const Transform& t = gun->transform();
    // The gun spins at 7 about its up axis and 7 about its right axis. The sign may go either way,
    // so the absolute value is compared.
    EXPECT_NEAR(std::abs(Vector3::Dot(body->angularVelocity, t.up())), 7, 1e-3f) << c.row;
    EXPECT_NEAR(std::abs(Vector3::Dot(body->angularVelocity, t.right())), 7, 1e-3f) << c.row;
    EXPECT_EQ(gun->GetComponent<WeaponPickup>()->weaponNumber, 5) << c.row;
  }
}

TEST_F(PlayerWeaponsTest, DyingDropsTheWeaponInHandOnceAndLeavesEmptyHands) {
  Start({{{"PistolM1911", 1}, {"AK47", 1}}, 5});
  Settle();
  At(5)->droppable = false;  // even a weapon that may not be dropped goes on death
  rig.body->ApplyDamage(1000);
  Switched();
  EXPECT_TRUE(inventory->deadDropped);
  EXPECT_FALSE(At(5)->haveWeapon);
  EXPECT_NE(Dropped(), nullptr);
  EXPECT_EQ(inventory->currentWeapon, 0);
  // Leaves time for a second drop, which would show as a lost pistol.
  SwitchOver();
  EXPECT_TRUE(At(2)->haveWeapon) << "one drop only";
}

TEST_F(PlayerWeaponsTest, APickedUpWeaponAlsoHandsOutTheRifleSlotAndItsButton) {
  Start({{{"PistolM1911", 1}}, 2});
  Settle();
  GameObject* lying = GameObject::Create("Pickup");
  auto* pickup = lying->AddComponent<WeaponPickup>();
  // The object on the ground is the sniper, and the sniper ends up in hand. The rifle slot is
  // opened beside it without being selected.
  pickup->weaponNumber = 7;
  pickup->Take(*rig.root);
  EXPECT_TRUE(At(PlayerWeapons::kPickupSlot)->haveWeapon);
  // The same button that the saved rifle in slot 6 lights, so a picked-up rifle needs none of its
  // own.
  EXPECT_TRUE(inventory->button[5]->activeSelf());
  EXPECT_TRUE(Logging::Contains("Pickup_M4 set as first weapon"));
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 7);
  EXPECT_EQ(inventory->totalWeapons, 3);  // the pistol, the rifle and the sniper
}

// -- Grenades ------------------------------------------------------------------------------------

TEST_F(PlayerWeaponsTest, TheGrenadeCountFollowsTheGrenadeSlotEveryFrame) {
  Start({{{"PistolM1911", 1}}, 2});
  EXPECT_EQ(inventory->grenades->text, std::to_string(KitSettings::Current().grenade.maxAmmo));
  // Goes down, to nothing and up again, written straight to the weapon, so the text has to be read
  // from the slot and not counted along with throws.
  for (int ammo : {3, 0, 7}) {
    At(10)->ammo = ammo;
    Frames(1);
    EXPECT_EQ(inventory->grenades->text, std::to_string(ammo));
  }
}

TEST_F(PlayerWeaponsTest, AnOffhandThrowTakesTheGrenadeThrowsOnReleaseAndComesBack) {
  Start({{{"PistolM1911", 1}}, 2});
  Settle();
  const int before = At(10)->ammo;
  // Held, not pressed: the grenade comes up with its pin pulled and stays so until the flag is
  // cleared, which is what throws it.
  In().grenadeHeld = true;
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 10);
  EXPECT_TRUE(inventory->offhandThrowActive);
  EXPECT_TRUE(At(10)->pullActive);
  In().grenadeHeld = false;
  // The way back follows within half a second of the way in, so the 0.87 s lock-out does not hold
  // up the return from an offhand throw.
  Switched();
  EXPECT_EQ(At(10)->ammo, before - 1);
  EXPECT_FALSE(inventory->offhandThrowActive);
  EXPECT_FALSE(inventory->pullGrenadeState);
  EXPECT_EQ(inventory->currentWeapon, 2);
  EXPECT_TRUE(At(2)->returningFromOffhand);
}

TEST_F(PlayerWeaponsTest, TheNextGrenadeTypeIsShownForASecondThenTheWeaponComesBack) {
  Start({{{"PistolM1911", 1}}, 2});
  Settle();
  In().grenadeSelectPress = true;
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 10);
  EXPECT_TRUE(inventory->displayingGrenade);
  // Counted from the first press: at 1.25 s the pistol is back, and a second press there is
  // ignored because the display lasts two seconds. The check at 1.5 s still finds the pistol, and
  // by 2.5 s the display is over.
  GameSeconds(1);
  EXPECT_EQ(inventory->currentWeapon, 2);
  In().grenadeSelectPress = true;  // still within the two seconds of the display
  Switched();
  EXPECT_EQ(inventory->currentWeapon, 2);
  GameSeconds(1);
  EXPECT_FALSE(inventory->displayingGrenade);
}

// -- The rest ------------------------------------------------------------------------------------

TEST_F(PlayerWeaponsTest, TheWeaponAudioPausesWhileFrozenAndTheInventoryFollowsTheEye) {
  Start({{{"PistolM1911", 1}}, 2});
  AudioSource* audio = inventory->aSources.at(1);
  audio->clip = AudioClipLibrary::Get("loop");
  // Looped, so the clip cannot run out by itself and be taken for a pause.
  audio->loop = true;
  audio->Play();
  Time::timeScale = 0;
  Frames(1);
  EXPECT_FALSE(audio->isPlaying());
  EXPECT_TRUE(inventory->audioPaused);
  Time::timeScale = 1;
  Frames(1);
  EXPECT_TRUE(audio->isPlaying());

  // Moves the eye by hand. One frame later the inventory must be at the same world position,
  // within 1e-4.
  rig.cameraObj->transform().localPosition = {0.5f, 1.2f, 0};
  Frames(1);
  EXPECT_LT(Vector3::Distance(inventory->transform().position(), rig.cameraObj->transform().position()), 1e-4f);
}

TEST_F(PlayerWeaponsTest, GiveAllWeaponsAndAmmoOwnsEveryWeaponWithFullReserve) {
  // An empty saved game, so what is owned afterwards comes from the call below.
  Start({{}, 2});
  inventory->GiveAllWeaponsAndAmmo();
  // The argument includes inactive objects; without it the holstered weapons would be left out of
  // the check.
  for (Weapon* w : inventory->gameObject().GetComponentsInChildren<Weapon>(true)) {
    EXPECT_TRUE(w->haveWeapon) << w->name();
    EXPECT_EQ(w->ammo, w->maxAmmo) << w->name();
  }
  EXPECT_EQ(inventory->totalWeapons, 9);  // the guns in 2 to 7, 16, 19 and 21; not the backup or the grenade
}

}  // namespace
