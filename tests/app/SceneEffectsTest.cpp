#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../kit/KitFixture.h"
#include "app/render/SceneEffects.h"
#include "engine/core/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "kit/EnemyAI.h"
#include "kit/Grenade.h"
#include "kit/KitInput.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"

namespace {

const Quaternion kFacingBack = Quaternion::Euler(0, 180, 0);

float Across(const Primitive& p) {
  return std::max({p.size.x, p.size.y, p.size.z});
}
Vector3 AxisOf(const Primitive& p) {
  return p.rotation * Vector3::forward();
}
// How bright light added on is, or how thick a see-through puff.
float Strength(const Primitive& p) {
  return p.blend == Blend::Additive ? p.color.r : p.color.a;
}

// A streak: a box far longer than it is wide.
bool IsStreak(const Primitive& p) {
  return p.kind == MeshShape::Kind::Box && p.size.z > 10 * std::max(p.size.x, p.size.y);
}

std::vector<Primitive> Within(const std::vector<Primitive>& all, Vector3 at, float reach,
                              Blend blend) {
  std::vector<Primitive> out;
  for (const Primitive& p : all)
    if (p.blend == blend && !IsStreak(p) && Vector3::Distance(p.position, at) <= reach)
      out.push_back(p);
  return out;
}

// The streak lying along the line from `from` in `direction`, if any: how far along it its middle
// is.
float StreakAlong(const std::vector<Primitive>& all, Vector3 from, Vector3 direction) {
  for (const Primitive& p : all) {
    if (!IsStreak(p) || Vector3::Dot(AxisOf(p), direction) < 0.999f) continue;
    const float along = Vector3::Dot(p.position - from, direction);
    const Vector3 off = p.position - (from + direction * along);
    if (off.magnitude() < 0.01f) return along;
  }
  return -1;
}

// A player at the origin who cannot die, and the effects watching the scene as the window does:
// once after every game frame, aged by the same real time.
class SceneEffectsTest : public KitTest {
 protected:
  void StartPlayer(const std::function<void(Scene&)>& more = nullptr) {
    Start([this, more](Scene& s) {
      rig = MakePlayer(s, {0, 0, 0});
      if (more) more(s);
    });
    rig.body->hitPoints = rig.body->maximumHitPoints = 1e9f;
  }
  void Show(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      effects.Update(kFrame);
    }
  }
  void ShowFor(double seconds) { Show(static_cast<int>(std::ceil(seconds / kFrame))); }
  const std::vector<Primitive>& shown() const { return effects.primitives(); }

  PlayerRig rig;
  SceneEffects effects;
};

TEST_F(SceneEffectsTest, AnEnemysShotFlashesAtItsMuzzleAndItsTracerRacesOutAlongTheShotThenBothGo) {
  StartPlayer();
  EnemyAI& ai = *SpawnEnemy({2, 0, 20}, true, kFacingBack)->GetComponent<EnemyAI>();
  for (int i = 0; i < 600 && ai.lastShot.time < 0; ++i) Show();
  ASSERT_GE(ai.lastShot.time, 0) << "the enemy never fired";
  ai.SetEnabled(false);  // that one shot only
  const EnemyShot shot = ai.lastShot;

  // The frame it was fired: a flash at the muzzle and a streak leaving it along the shot.
  const std::vector<Primitive> flash = Within(shown(), shot.origin, 0.4f, Blend::Additive);
  ASSERT_FALSE(flash.empty());
  for (const Primitive& p : flash) EXPECT_FALSE(p.castsShadow);
  float along = StreakAlong(shown(), shot.origin, shot.direction);
  ASSERT_GE(along, 0.f);
  float brightness = Strength(flash.front()), size = Across(flash.front());

  // It travels out to where the bullet stopped while the flash dies down, both soon gone.
  bool flashGone = false;
  double seconds = 0;
  while (seconds < 1.0) {
    Show();
    seconds += kFrame;
    const std::vector<Primitive> now = Within(shown(), shot.origin, 0.4f, Blend::Additive);
    if (!flashGone && now.empty()) {
      flashGone = true;
      EXPECT_LE(seconds, 0.1);
    }
    if (!now.empty()) {
      EXPECT_LT(Strength(now.front()), brightness);
      EXPECT_LT(Across(now.front()), size);
      brightness = Strength(now.front());
      size = Across(now.front());
    }
    const float next = StreakAlong(shown(), shot.origin, shot.direction);
    if (next < 0) break;
    EXPECT_GT(next, along);
    EXPECT_LE(next, shot.distance);
    along = next;
  }
  EXPECT_TRUE(flashGone);
  EXPECT_LT(seconds, shot.distance / 100.0) << "the tracer is quick";
  ShowFor(1);
  EXPECT_TRUE(shown().empty());
}

// A bullet that found the player ends its streak short of the eye: one running into the camera
// would be drawn as a bar across the screen.
TEST_F(SceneEffectsTest, AShotThatFindsThePlayerStopsItsStreakShortOfTheEye) {
  StartPlayer();
  EnemyAI& ai = *SpawnEnemy({2, 0, 12}, true, kFacingBack)->GetComponent<EnemyAI>();
  for (int i = 0; i < 1200 && !(ai.lastShot.time >= 0 && ai.lastShot.hitPlayer); ++i) Show();
  ASSERT_TRUE(ai.lastShot.hitPlayer) << "no shot found the player";
  ai.SetEnabled(false);
  const EnemyShot shot = ai.lastShot;
  // How far along the shot the streak's head got.
  float farthest = -1;
  for (double seconds = 0; seconds < 0.5; seconds += kFrame) {
    for (const Primitive& p : shown()) {
      if (!IsStreak(p) || Vector3::Dot(AxisOf(p), shot.direction) < 0.999f) continue;
      const float half = std::max({p.size.x, p.size.y, p.size.z}) / 2;
      farthest = std::max(farthest, Vector3::Dot(p.position - shot.origin, shot.direction) + half);
    }
    Show();
  }
  ASSERT_GE(farthest, 0.f) << "it was drawn";
  EXPECT_LE(farthest, shot.distance - 1.9f);
}

TEST_F(SceneEffectsTest,
       APlayersShotFlashesAtTheMuzzleAndWhereTheBulletStruckAPuffShowsAsItArrives) {
  Weapon* pistol = nullptr;
  StartPlayer([&](Scene&) { pistol = AddWeapon(rig, 2, "PistolM1911", settings()); });
  rig.holder->SelectWeaponNumber(2);
  pistol->spread = pistol->aimSpread = 0;
  Show();
  const struct {
    const char* what;
    Vector3 view;
    bool wall, enemy;
  } cases[] = {
      {"a wall 20 m ahead", {0, 0, 1}, true, false},
      {"an enemy 12 m off", Vector3{12, 1.2f - 1.6f, 0}.normalized(), false, true},
      {"the open sky", Vector3{0, 0.5f, 1}.normalized(), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rig.look->LookAlong(c.view);
    rig.cameraObj->transform().SetRotation(Quaternion::LookRotation(c.view));
    GameObject* target = nullptr;
    if (c.wall) {
      target = GameObject::Create("Wall");
      target->transform().SetPosition({0, 1.5f, 20.25f});
      target->AddComponent<BoxCollider>()->size = {20, 3, 0.5f};
    }
    if (c.enemy) {
      target = SpawnEnemy({12, 0, 0}, true, Quaternion::Euler(0, -90, 0));
      target->GetComponent<EnemyAI>()->SetEnabled(false);
    }
    Show();
    rig.input->state.fireHeld = true;
    Show();
    rig.input->state.fireHeld = false;
    const WeaponShot shot = pistol->latestShot;
    ASSERT_EQ(shot.time, Time::time);
    ASSERT_EQ(shot.bullets.size(), 1u);
    const ShotBullet bullet = shot.bullets.front();
    const Vector3 struck = shot.origin + bullet.direction * bullet.distance;

    // A flash of the player's own size at the muzzle, and the tracer from it.
    const std::vector<Primitive> flash = Within(shown(), shot.muzzle, 0.15f, Blend::Additive);
    ASSERT_FALSE(flash.empty());
    for (const Primitive& p : flash) EXPECT_LT(Across(p), 0.2f);
    const Vector3 way = (struck - shot.muzzle).normalized();
    EXPECT_GE(StreakAlong(shown(), shot.muzzle, way), 0.f);

    // Nothing where it struck until the tracer gets there; then a puff, red on an enemy.
    EXPECT_TRUE(Within(shown(), struck, 0.3f, Blend::Alpha).empty());
    std::vector<Primitive> puff;
    for (int i = 0; i < 30 && puff.empty(); ++i) {
      Show();
      puff = Within(shown(), struck, 0.3f, Blend::Alpha);
    }
    EXPECT_EQ(!puff.empty(), c.wall || c.enemy);
    if (!puff.empty()) {
      const Color color = puff.front().color;
      if (c.enemy) {
        EXPECT_GT(color.r, 4 * color.g);
      } else {
        EXPECT_NEAR(color.r, color.g, 0.1f);
        EXPECT_FALSE(Within(shown(), struck, 0.3f, Blend::Additive).empty())
            << "a spark off the wall";
      }
    }
    ShowFor(1.5);
    EXPECT_TRUE(shown().empty());
    if (target) Object::Destroy(target);
  }
}

TEST(SceneEffectsBlastTest,
     AGrenadeBurstsIntoAFlashThatSwellsAndFadesThenSmokeThatRisesSpreadsAndThins) {
  constexpr double kFrame = KitWorld::kFrame;
  // The same in a running game and in one frozen the moment it burst: effects age in real time.
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "running");
    KitWorld world;
    world.Start([](Scene& s) { KitWorld::MakePlayer(s, {-30, 0, 0}); });
    SceneEffects shownBy;
    const auto show = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        world.Frames(1);
        shownBy.Update(kFrame);
      }
    };
    const Vector3 at{0, 0.06f, 0};
    GameObject* g = GameObject::Create("Grenade");
    g->transform().SetPosition(at);
    auto* grenade = g->AddComponent<Grenade>();
    grenade->fuseSeconds = 0.3f;
    grenade->radius = 6;
    Ref<Grenade> lying = grenade;
    while (lying) show(1);
    if (frozen) Time::timeScale = 0;
    const auto fire = [&] { return Within(shownBy.primitives(), at, 3, Blend::Additive); };
    const auto smoke = [&] { return Within(shownBy.primitives(), at, 8, Blend::Alpha); };

    ASSERT_EQ(fire().size(), 1u);
    float size = Across(fire().front()), brightness = Strength(fire().front());
    int frames = 0;
    while (!fire().empty()) {
      show(1);
      ++frames;
      if (fire().empty()) break;
      EXPECT_GT(Across(fire().front()), size);
      EXPECT_LT(Strength(fire().front()), brightness);
      size = Across(fire().front());
      brightness = Strength(fire().front());
    }
    EXPECT_GT(size, 3.f) << "it swells to metres across";
    EXPECT_LE(frames, 40) << "and is gone within a second";

    // Smoke by then, rising, spreading and, later, thinning out to nothing.
    const std::vector<Primitive> early = smoke();
    ASSERT_GE(early.size(), 5u);
    const auto mean = [](const std::vector<Primitive>& puffs, auto of) {
      float sum = 0;
      for (const Primitive& p : puffs) sum += of(p);
      return sum / static_cast<float>(puffs.size());
    };
    const auto height = [](const Primitive& p) { return p.position.y; };
    const auto across = [](const Primitive& p) { return Across(p); };
    const auto thickness = [](const Primitive& p) { return p.color.a; };
    show(100);
    const std::vector<Primitive> later = smoke();
    ASSERT_EQ(later.size(), early.size());
    EXPECT_GT(mean(later, height), mean(early, height) + 0.5f);
    EXPECT_GT(mean(later, across), mean(early, across));
    EXPECT_LT(mean(later, thickness), mean(early, thickness));
    show(180);
    EXPECT_TRUE(shownBy.primitives().empty());
  }
}

TEST_F(SceneEffectsTest, ANewSceneShowsNothingOfTheOldOnesFight) {
  StartPlayer();
  engine.AddScene("Elsewhere", [](Scene& s) { s.CreateRoot("Ground"); });
  GameObject* g = GameObject::Create("Grenade");
  g->transform().SetPosition({0, 0.06f, 8});
  g->AddComponent<Grenade>()->fuseSeconds = 0.2f;
  ShowFor(0.5);
  ASSERT_FALSE(shown().empty()) << "the blast shows";
  engine.RequestLoad(engine.SceneIndex("Elsewhere"));
  Show();
  EXPECT_TRUE(shown().empty());
}

TEST_F(SceneEffectsTest, ALongFightNeverPilesUpAndLeavesNothingBehindOnceItStops) {
  Weapon* shotgun = nullptr;
  StartPlayer([&](Scene&) { shotgun = AddWeapon(rig, 2, "ShotGun", settings()); });
  rig.holder->SelectWeaponNumber(2);
  // A shell every frame, every pellet into a wall: far more than a real fight fires.
  shotgun->automatic = true;
  shotgun->fireInterval = 0.001f;
  shotgun->pellets = 20;
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({0, 1.5f, 6});
  wall->AddComponent<BoxCollider>()->size = {30, 3, 0.5f};
  std::vector<EnemyAI*> enemies;
  for (int i = 0; i < 6; ++i) {
    const float angle = 0.6f + 0.35f * static_cast<float>(i);
    const Vector3 at{16 * std::cos(angle) - 8, 0, -16 * std::sin(angle)};
    enemies.push_back(SpawnEnemy(at, true, Quaternion::LookRotation(Vector3::zero() - at))
                          ->GetComponent<EnemyAI>());
    enemies.back()->huntPlayer = true;
  }
  rig.input->state.fireHeld = true;
  std::size_t most = 0;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    shotgun->bulletsLeft = shotgun->bulletsPerClip;
    Show();
    most = std::max(most, shown().size());
    // Beyond the cap only the flashes' second shapes: a few frames' worth of them.
    ASSERT_LE(shown().size(), SceneEffects::kMostEffects + 32);
  }
  int enemyShots = 0;
  for (const EnemyAI* e : enemies) enemyShots += e->shotsFired;
  EXPECT_GT(enemyShots, 50) << "the enemies fought back";
  EXPECT_GT(most, SceneEffects::kMostEffects * 3 / 4)
      << "the fight filled the effects up to their cap";
  // The latest shot shows whole, its flash and every pellet's tracer: the oldest made room.
  const WeaponShot& latest = shotgun->latestShot;
  EXPECT_FALSE(Within(shown(), latest.muzzle, 0.15f, Blend::Additive).empty());
  for (const ShotBullet& b : latest.bullets) {
    const Vector3 way = (latest.origin + b.direction * b.distance - latest.muzzle).normalized();
    EXPECT_GE(StreakAlong(shown(), latest.muzzle, way), 0.f);
  }

  rig.input->state.fireHeld = false;
  for (EnemyAI* e : enemies) e->SetEnabled(false);
  ShowFor(3.5);
  EXPECT_TRUE(shown().empty());
}

}  // namespace

namespace {

// A flash shows on the frame of its shot and the next, whatever the frame rate: a hot core with
// spikes across the line of sight, like a star, throwing its light just as long.
TEST_F(SceneEffectsTest, AnEnemysFlashIsAStarForTwoFramesAtAnyFrameRateAndLightsWhatIsNearIt) {
  StartPlayer();
  EnemyAI& ai = *SpawnEnemy({2, 0, 20}, true, kFacingBack)->GetComponent<EnemyAI>();
  const Vector3 eye = Camera::main()->transform().position();
  for (const double dt : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
    SCOPED_TRACE(dt);
    const double before = ai.lastShot.time;
    for (int i = 0; i < 1200 && ai.lastShot.time <= before; ++i) {
      Frames(1);
      effects.Update(dt);
    }
    ASSERT_GT(ai.lastShot.time, before) << "the enemy fired";
    const Vector3 muzzle = ai.lastShot.origin;
    int frames = 0;
    while (!Within(shown(), muzzle, 0.4f, Blend::Additive).empty() && frames < 10) {
      if (frames == 0) {
        int spikes = 0;
        for (const Primitive& p : shown())
          if (IsStreak(p) && p.blend == Blend::Additive && Vector3::Distance(p.position, muzzle) < 0.5f &&
              std::abs(Vector3::Dot(AxisOf(p), (eye - p.position).normalized())) < 0.1f)
            ++spikes;
        EXPECT_GE(spikes, 3) << "spikes facing the eye";
      }
      EXPECT_LT(Vector3::Distance(effects.light().at, muzzle), 0.01f);
      EXPECT_FLOAT_EQ(effects.light().strength, frames == 0 ? 1.f : 0.5f);
      ++frames;
      Frames(1);
      effects.Update(dt);
    }
    EXPECT_EQ(frames, SceneEffects::kFlashFrames);
    EXPECT_EQ(effects.light().strength, 0.f) << "its light goes with it";
  }
}

// A bullet into a wall throws small sparks out of it and a little dust, nothing the size of a
// plate; one striking right in front of the eye shows nothing, as it would cover the view.
TEST_F(SceneEffectsTest, AnImpactIsSmallSparksAndDustAndNoneRightBeforeTheEye) {
  Weapon* pistol = nullptr;
  StartPlayer([&](Scene&) { pistol = AddWeapon(rig, 2, "PistolM1911", settings()); });
  rig.holder->SelectWeaponNumber(2);
  pistol->spread = pistol->aimSpread = 0;
  rig.look->LookAlong(Vector3::forward());
  rig.cameraObj->transform().SetRotation(Quaternion::identity());
  for (const float away : {20.f, 0.8f}) {
    SCOPED_TRACE(away);
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({0, 1.5f, away + 0.25f});
    wall->AddComponent<BoxCollider>()->size = {20, 3, 0.5f};
    ShowFor(0.6);
    rig.input->state.fireHeld = true;
    Show();
    rig.input->state.fireHeld = false;
    const WeaponShot shot = pistol->latestShot;
    ASSERT_EQ(shot.time, Time::time);
    const Vector3 struck = shot.origin + shot.bullets.front().direction * shot.bullets.front().distance;
    float widest = 0;
    std::size_t mostSparks = 0;
    bool sparksFlyBack = true;
    for (double seconds = 0; seconds < 1; seconds += kFrame) {
      Show();
      for (const Primitive& p : Within(shown(), struck, 0.6f, Blend::Alpha)) widest = std::max(widest, Across(p));
      std::vector<Primitive> sparks = Within(shown(), struck, 0.6f, Blend::Additive);
      // The gun's own flash is no spark.
      std::erase_if(sparks, [&](const Primitive& p) { return Vector3::Distance(p.position, shot.muzzle) < 0.2f; });
      mostSparks = std::max(mostSparks, sparks.size());
      for (const Primitive& p : sparks) sparksFlyBack = sparksFlyBack && p.position.z <= struck.z + 0.01f;
    }
    if (away > 10) {
      EXPECT_GT(widest, 0.f) << "dust";
      EXPECT_LE(widest, 0.3f);
      EXPECT_GE(mostSparks, 4u);
      EXPECT_TRUE(sparksFlyBack);
    } else {
      EXPECT_EQ(widest, 0.f);
      EXPECT_EQ(mostSparks, 0u);
    }
    Object::Destroy(wall);
  }
}

}  // namespace
