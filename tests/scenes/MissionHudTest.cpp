/*
 * Plays the opening of a mission and checks what the player is shown: the objective sights meant
 * for the radar and the pointer, and the status display with health, ammo and cash. Playing takes
 * a mission past its briefing; the tests then change enemies or the player directly, step the
 * engine a frame or more and read the result. Sights are expected in the order of the objective's
 * own enemy list, which lets a test match them by index. The ammo text is also checked by itself,
 * without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionScene.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "mission/GameDialogs.h"
#include "mission/ObjectiveHandler.h"
#include "mission/ObjectiveSights.h"
#include "scenes/PlayerStatus.h"

namespace {

// Steps at a fixed sixtieth of a second, so 60 frames make one second of engine time.
void Frames(Mission& m, int n) {
  for (int i = 0; i < n; ++i) m.engine.Step(1.0 / 60);
}

// The mission of (mode, level), past its briefing.
struct Playing {
  // The order matters: the first frames run with the briefing up and time frozen, StartGame ends
  // that, and the second that follows is real play.
  Playing(int mode, int level) : m(mode, level) {
    Frames(m, 5);
    GameDialogs::instance->StartGame();
    Frames(m, 60);
  }
  // Keeps the objective's order and skips associated objects that have no EnemyAI. The pointers
  // belong to the scene, so they must not be used after this Playing is gone.
  std::vector<GameObject*> ObjectiveEnemies() const {
    std::vector<GameObject*> out;
    for (const AssociatedObject& a : ObjectiveHandler::instance->Current()->AsociatedObjects)
      if (a.AObject->GetComponent<EnemyAI>()) out.push_back(a.AObject);
    return out;
  }
  static void Kill(GameObject* enemy) {
    // The damage is far beyond an enemy's hit points, so one call is enough.
    enemy->GetComponent<EnemyDamage>()->ApplyDamage(1e6f, FindObjectOfType<PlayerBody>()->transform().position());
  }
  Mission m;
};

// Returns copies, so a test can step on and still hold what it read.
std::vector<ObjectiveSight> SightsOf(ObjectiveSight::Kind kind) {
  std::vector<ObjectiveSight> out;
  for (const ObjectiveSight& s : ObjectiveSights::instance->Sights())
    if (s.kind == kind) out.push_back(s);
  return out;
}

TEST(ObjectiveSightsTest, TheLastTwoEnemiesOfAKillObjectiveArePointedAtAndTheDeadDropOut) {
  const struct {
    int mode, level;
    int kills;    // of the objective's enemies, first in its list first
    int left;     // enemies left in the sights
    bool pointed; // all of them
  } cases[] = {
      {4, 2, 0, 3, false},  // three guards: found by the radar, not pointed at
      {4, 2, 1, 2, true},   // down to the last two
      {4, 2, 2, 1, true},
      {4, 0, 0, 2, true},   // a level of two guards points at both from the start
      {4, 9, 3, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.level) + " after " + std::to_string(c.kills));
    Playing p(c.mode, c.level);
    // Taken before the kills, so an index keeps meaning the same enemy afterwards.
    const std::vector<GameObject*> enemies = p.ObjectiveEnemies();
    for (int k = 0; k < c.kills; ++k) Playing::Kill(enemies[static_cast<std::size_t>(k)]);
    Frames(p.m, 2);
    const std::vector<ObjectiveSight> sights = SightsOf(ObjectiveSight::Kind::Enemy);
    ASSERT_EQ(static_cast<int>(sights.size()), c.left);
    for (std::size_t i = 0; i < sights.size(); ++i) {
      EXPECT_EQ(sights[i].pointed, c.pointed);
      // The dead come first in the list, so the sights start after them: in the case 4/9, with 3
      // killed of 5, sights 0 and 1 must lie on enemies 3 and 4.
      EXPECT_EQ(sights[i].position, enemies[static_cast<std::size_t>(c.kills) + i]->transform().position());
    }
    EXPECT_TRUE(SightsOf(ObjectiveSight::Kind::Zone).empty());
  }
}

TEST(ObjectiveSightsTest, ASecureObjectiveShowsItsZoneOnTheRadarAndPointsAtItButNotTheNextOnesEnemies) {
  Playing p(4, 4);
  // Guards the premise: if the content's level no longer opened with a secure objective, the
  // checks below would mean nothing.
  ASSERT_EQ(ObjectiveHandler::instance->Current()->type, ObjectiveTypes::Secure);
  const std::vector<ObjectiveSight> zones = SightsOf(ObjectiveSight::Kind::Zone);
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_TRUE(zones[0].onRadar && zones[0].pointed);
  EXPECT_EQ(zones[0].position, p.m.engine.Find("Objective0Zone")->transform().position());
  EXPECT_TRUE(SightsOf(ObjectiveSight::Kind::Enemy).empty()) << "the guards of the kill objective wait";
}

TEST(ObjectiveSightsTest, AnEnemyIsOnTheRadarOnceSeenOrOnceItFiredAndStaysOnIt) {
  Playing p(4, 2);
  const std::vector<GameObject*> enemies = p.ObjectiveEnemies();
  LookControl& look = *FindObjectOfType<LookControl>();
  const Vector3 eye = look.transform().position();
  // Every guard stands still in the open 12 m ahead of the player, turned away from them, while
  // the player looks back the way they came.
  const Vector3 ahead = Vector3{look.transform().forward().x, 0, look.transform().forward().z}.normalized();
  const Vector3 side = Vector3::Cross(Vector3::up(), ahead);
  look.LookAlong(-ahead);
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    EnemyAI* ai = enemies[i]->GetComponent<EnemyAI>();
    // With its AI off a guard stays where it is put and does not fire, so the shot count changes
    // only when the test sets it.
    ai->SetEnabled(false);
    ai->shotsFired = 0;
    // Three guards stand 3 apart across the line of sight, at -3, 0 and 3. The height is set to 0,
    // as the eye is above the ground.
    enemies[i]->transform().SetPosition(Vector3{eye.x, 0, eye.z} + ahead * 12 + side * (3.f * static_cast<float>(i) - 3));
    enemies[i]->transform().SetRotation(Quaternion::LookRotation(ahead));
  }
  Frames(p.m, 1);
  // A keeper of sights that has not met them yet.
  Object::Destroy(&ObjectiveSights::instance->gameObject());
  // The scene's own keeper has run since the mission opened and may already have found some
  // guards. A find is for good, so only a new keeper starts with none.
  GameObject::Create("FreshSights")->AddComponent<ObjectiveSights>();
  Frames(p.m, 2);
  for (const ObjectiveSight& s : SightsOf(ObjectiveSight::Kind::Enemy)) EXPECT_FALSE(s.onRadar) << "out of sight";

  enemies[0]->GetComponent<EnemyAI>()->shotsFired = 1;
  Frames(p.m, 1);
  std::vector<ObjectiveSight> now = SightsOf(ObjectiveSight::Kind::Enemy);
  ASSERT_EQ(now.size(), 3u);
  EXPECT_TRUE(now[0].onRadar) << "it fired";
  EXPECT_FALSE(now[1].onRadar || now[2].onRadar);

  // Looks at the guards for two frames and then away again, because the mark has to outlast the
  // look.
  look.LookAlong(ahead);
  Frames(p.m, 2);
  look.LookAlong(-ahead);
  Frames(p.m, 2);
  now = SightsOf(ObjectiveSight::Kind::Enemy);
  for (const ObjectiveSight& s : now) EXPECT_TRUE(s.onRadar) << "seen once, found for good";
}

TEST(PlayerStatusTest, TheBarFollowsTheHitPointsTheCountTheClipAndCashPopsUp) {
  Playing p(4, 0);
  PlayerBody& body = *FindObjectOfType<PlayerBody>();
  auto* status = FindObjectOfType<PlayerStatus>();
  ASSERT_TRUE(status && status->healthFill && status->ammoText && status->cashPopup);
  EXPECT_EQ(status->healthFill->fillAmount(), 1.f);
  // Takes 30 percent of the maximum from a full bar, hence the fill of 0.7 below.
  body.ApplyDamage(body.maximumHitPoints * 0.3f, body.transform().position() + Vector3{5, 0, 0});
  Frames(p.m, 1);
  EXPECT_NEAR(status->healthFill->fillAmount(), 0.7f, 1e-4f);
  // The number is rounded up: 69.3 hit points read 70, and 0.2 still reads 1, so a living player
  // is not shown 0.
  EXPECT_EQ(status->healthText->text, std::to_string(static_cast<int>(body.hitPoints + 0.999f)));
  EXPECT_EQ(status->ammoText->text, PlayerStatus::AmmoText(body.weapon)) << "what is in hand now";
  EXPECT_FALSE(status->cashPopup->gameObject().activeSelf());

  GameDialogs::instance->AddPickedUpCash(200);
  Frames(p.m, 1);
  EXPECT_TRUE(status->cashPopup->gameObject().activeInHierarchy());
  EXPECT_EQ(status->cashPopup->text, "+200");
  // Runs for the popup's whole time plus two frames, which covers the cut to whole frames and any
  // rounding.
  Frames(p.m, static_cast<int>(PlayerStatus::kCashPopupSeconds * 60) + 2);
  EXPECT_FALSE(status->cashPopup->gameObject().activeSelf()) << "gone after its moment";

  // Twice the maximum kills whatever hit points are left.
  body.ApplyDamage(body.maximumHitPoints * 2, body.transform().position() + Vector3{5, 0, 0});
  Frames(p.m, 1);
  EXPECT_FALSE(status->shown->activeInHierarchy()) << "the bar and the count go with the player";
}

TEST(PlayerStatusTest, TheCountReadsTheClipAndTheReserveAndNothingWithoutAGun) {
  const struct {
    const char* what;
    bool owned, grenade;
    int left, perClip, reserve;
    const char* text;
  } cases[] = {
      {"a full rifle", true, false, 30, 30, 90, "30 / 90"},
      {"an empty clip, nothing in reserve", true, false, 0, 7, 0, "0 / 0"},
      {"a grenade", true, true, 1, 1, 3, ""},
      {"a gun not owned", false, false, 7, 7, 21, ""},
  };
  for (const auto& c : cases) {
    // A bare Weapon with no game object is enough here, so AmmoText has to work from the weapon's
    // own fields. The clip's size plays no part in the text: 0 left of 7 with no reserve reads "0
    // / 0".
    Weapon w;
    w.haveWeapon = c.owned;
    w.isGrenade = c.grenade;
    w.bulletsLeft = c.left;
    w.bulletsPerClip = c.perClip;
    w.ammo = c.reserve;
    EXPECT_EQ(PlayerStatus::AmmoText(&w), c.text) << c.what;
  }
  EXPECT_EQ(PlayerStatus::AmmoText(nullptr), "");
}

}  // namespace
