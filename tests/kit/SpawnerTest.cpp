/*
 * Drives enemy spawners and the wave manager through releases and kills, and checks who is
 * registered and how deaths are counted. Build links one route, the spawners and, if asked, a
 * manager that lists the spawners and is known to each of them. The tests then kill enemies
 * through their damage component and read Npcs, killedNpcs and waveNumber. Time passes by stepping
 * frames, so the pause between waves is crossed with Seconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KitFixture.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/EnemySpawner.h"
#include "kit/WaveManager.h"
#include "kit/WaypointGroup.h"

namespace {

// The death is reported inside this call: the tests read Npcs and killedNpcs right after it, with
// no frame between.
void Kill(EnemyAI* npc) {
  npc->GetComponent<EnemyDamage>()->ApplyDamage(1000, {0, 1, 0});
}

class SpawnerTest : public KitTest {
 protected:
  // Spawners 20 m apart, each releasing single-body enemies; with `waves`, a wave manager
  // drives them from its first frame.
  void Build(int spawnerCount, bool waves) {
    Start([&](Scene& s) {
      route = s.CreateRoot("Route")->AddComponent<WaypointGroup>();
      route->wayPoints = {{0, 0, 5}, {5, 0, 5}, {5, 0, 0}};
      // Comes before the spawner loop, which hands the manager to each spawner; without waves it
      // stays null there.
      if (waves) {
        manager = s.CreateRoot("Waves")->AddComponent<WaveManager>();
        manager->waveDelay = 3;
      }
      for (int i = 0; i < spawnerCount; ++i) {
        GameObject* g = s.CreateRoot("Spawner" + std::to_string(i));
        g->transform().localPosition = {20.f * static_cast<float>(i), 0, 30};
        g->transform().localRotation = Quaternion::Euler(0, 90, 0);
        auto* sp = g->AddComponent<EnemySpawner>();
        sp->npcPrefabs = {prefab};
        sp->waypointGroup = route;
        // The last of the three points, so that a start at point 0 would show up as an error.
        sp->firstWaypoint = 2;
        sp->huntPlayer = false;
        sp->waveManager = manager;
        spawners.push_back(sp);
        if (manager) manager->spawners.push_back(sp);
      }
    });
  }
  // Returns a copy in spawner order, which keeps its entries when a kill takes an enemy out of
  // Npcs.
  std::vector<EnemyAI*> AllNpcs() const {
    std::vector<EnemyAI*> all;
    for (EnemySpawner* s : spawners) all.insert(all.end(), s->Npcs.begin(), s->Npcs.end());
    return all;
  }

  std::shared_ptr<const Prefab> prefab = std::make_shared<const Prefab>(EnemyPrefab(settings(), false));
  WaypointGroup* route = nullptr;
  WaveManager* manager = nullptr;
  std::vector<EnemySpawner*> spawners;
};

TEST_F(SpawnerTest, ASpawnedEnemyStartsAtTheSpawnerWithItsRouteAndIsRegistered) {
  Build(1, false);
  EnemySpawner& sp = *spawners[0];
  EnemyAI* npc = sp.SpawnNpc(0);
  ASSERT_NE(npc, nullptr);
  EXPECT_THAT(sp.Npcs, ::testing::ElementsAre(npc));
  EXPECT_EQ(npc->transform().position(), sp.transform().position());
  EXPECT_LT(Quaternion::Angle(npc->transform().rotation(), sp.transform().rotation()), 0.1f);
  EXPECT_EQ(npc->spawner, &sp);
  EXPECT_EQ(npc->waypointGroup, route);
  EXPECT_EQ(npc->currentWaypoint, 2);
  EXPECT_TRUE(npc->spawned);
  EXPECT_EQ(npc->state, EnemyAI::State::Patrol);

  sp.huntPlayer = true;
  EXPECT_EQ(sp.SpawnNpc(0)->state, EnemyAI::State::Hunt);
  EXPECT_EQ(sp.SpawnNpc(1), nullptr) << "no such template";
  EXPECT_EQ(sp.Npcs.size(), 2u);
}

TEST_F(SpawnerTest, AnEnemyIsUnregisteredOnceAndAStrangerNotAtAll) {
  Build(1, false);
  EnemySpawner& sp = *spawners[0];
  EnemyAI* first = sp.SpawnNpc(0);
  EnemyAI* second = sp.SpawnNpc(0);
  Frames(1);
  Kill(first);
  EXPECT_THAT(sp.Npcs, ::testing::ElementsAre(second));
  first->Die();  // a second report of the same death
  Kill(first);
  EXPECT_THAT(sp.Npcs, ::testing::ElementsAre(second));
  sp.UnregisterSpawnedNPC(nullptr);
  EXPECT_THAT(sp.Npcs, ::testing::ElementsAre(second));
}

TEST_F(SpawnerTest, KillsAreCountedForTheWaveAndTheNextWaveComesAfterItsPause) {
  Build(2, true);
  EXPECT_EQ(manager->waveNumber, 1);
  EXPECT_EQ(manager->NpcsToSpawn, 2);
  ASSERT_EQ(AllNpcs().size(), 2u);
  Frames(1);

  std::vector<EnemyAI*> wave = AllNpcs();
  Kill(wave[0]);
  wave[0]->Die();  // reported twice, counted once
  EXPECT_EQ(manager->killedNpcs, 1);
  // Four seconds pass with one of two enemies dead, so the pause of 3 s cannot have begun at the
  // first kill.
  Seconds(manager->waveDelay + 1);
  EXPECT_EQ(manager->waveNumber, 1) << "half the wave is still standing";

  Kill(wave[1]);
  EXPECT_EQ(manager->killedNpcs, 2);
  // The pause runs from the last kill: at 2.9 s it is still wave 1, at 3.1 s wave 2 is out.
  Seconds(manager->waveDelay - 0.1);
  EXPECT_EQ(manager->waveNumber, 1);
  Seconds(0.2);
  EXPECT_EQ(manager->waveNumber, 2);
  EXPECT_EQ(manager->killedNpcs, 0);
  EXPECT_EQ(manager->NpcsToSpawn, 4) << "one more per spawner";
  EXPECT_EQ(spawners[0]->Npcs.size(), 2u);
  EXPECT_EQ(spawners[1]->Npcs.size(), 2u);
}

TEST_F(SpawnerTest, AKillAfterTheWaveWasOverDoesNotBringASecondWave) {
  Build(1, true);
  Frames(1);
  EnemyAI* extra = spawners[0]->SpawnNpc(0);  // released outside the wave count
  Frames(1);
  // Wave 1 is one enemy here, so one of these kills completes it and the other takes the count to
  // 2 of 1.
  Kill(spawners[0]->Npcs.front());
  Kill(extra);
  EXPECT_EQ(manager->killedNpcs, 2);
  Seconds(manager->waveDelay * 3);
  EXPECT_EQ(manager->waveNumber, 2);
  EXPECT_EQ(manager->NpcsToSpawn, 2);
}

TEST_F(SpawnerTest, ADisabledWaveManagerCountsNothing) {
  Build(1, true);
  Frames(1);
  manager->SetEnabled(false);
  Kill(spawners[0]->Npcs.front());
  EXPECT_TRUE(spawners[0]->Npcs.empty());
  EXPECT_EQ(manager->killedNpcs, 0);
  Seconds(manager->waveDelay + 1);
  EXPECT_EQ(manager->waveNumber, 1);
}

TEST_F(SpawnerTest, WavesStopAtTheirCount) {
  Build(1, true);
  manager->waveCount = 2;
  Frames(1);
  // Round one clears wave 1 and brings wave 2, round two clears that, and round three finds nobody
  // to kill.
  for (int wave = 1; wave <= 3; ++wave) {
    // Walks a copy, because each kill erases from Npcs and would invalidate the loop's iterators.
    for (EnemyAI* npc : std::vector<EnemyAI*>(spawners[0]->Npcs)) Kill(npc);
    Seconds(manager->waveDelay + 1);
  }
  EXPECT_EQ(manager->waveNumber, 2);
  EXPECT_TRUE(spawners[0]->Npcs.empty()) << "no third wave after the last one was cleared";
}

}  // namespace
