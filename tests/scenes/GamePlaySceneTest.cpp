/*
 * Opens the mission scene from the shipped content and compares what stands in it with the level
 * data it was built from: enemies, player start, objectives, counters, buttons, ramps and
 * reinforcements. Each test builds its own Mission, which resets the process state, stores the
 * mode and level, boots the scene and steps one frame. The checks therefore see the scene just
 * after opening, still behind the briefing, and the instance pointers are read only once the
 * Mission exists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "MissionScene.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/MeshShape.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "game/GlobalScripts.h"
#include "game/StoredKeys.h"
#include "kit/EnemyDamage.h"
#include "kit/PlayerBody.h"
#include "mission/GameDialogs.h"
#include "mission/LevelManger.h"
#include "mission/MissionEnemy.h"
#include "mission/LevelSetup.h"
#include "mission/ObjectiveHandler.h"
#include "mission/TimeController.h"
#include "scenes/BuildList.h"
#include "scenes/GameContent.h"

namespace {

TEST(GamePlaySceneTest, TheChosenLevelAloneIsLiveWithThePlayerOnItsStart) {
  const std::pair<int, int> cases[] = {{1, 0}, {2, 9}, {3, 24}, {4, 0}, {4, 31}, {4, 44}};
  for (const auto& [mode, index] : cases) {
    // Lives for one pass of the loop, because the Mission's destructor takes away the prefs store
    // that the next one sets; two at once would upset each other.
    Mission m(mode, index);
    const std::string row = "mode " + std::to_string(mode) + " level " + std::to_string(index);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "GamePlay") << row;
    const LevelData& level = LevelOf(mode, index);
    int liveEnemies = 0;
    for (EnemyDamage* e : FindObjectsOfType<EnemyDamage>()) liveEnemies += e->gameObject().activeInHierarchy();
    int firstObjectiveEnemies = 0;
    // Counts the first objective alone, and leaves the count at 0 for a level without objectives.
    for (const ObjectiveData& o : level.objectives) {
      firstObjectiveEnemies += static_cast<int>(o.enemies.size());
      break;
    }
    // Bounds stand in for an exact count: the first objective's enemies must be out, while those
    // of later objectives may still be waiting.
    EXPECT_GE(liveEnemies, firstObjectiveEnemies) << row;
    EXPECT_LE(liveEnemies, static_cast<int>(level.enemies.size())) << row;
    // A level's start is given relative to its environment, and the environment is copied to an
    // offset of its own, so the two are added to get the world position.
    const LevelSetup::Offset o = LevelSetup::CopyPosition(LevelSetup::RowFor(mode, index).environment);
    const Vector3 start = Vector3{o.x, o.y, o.z} + level.start;
    EXPECT_LT(Vector3::Distance(LevelManger::Inatance->fpsPlayer->transform().position(), start), 0.01f) << row;
    EXPECT_EQ(FindObjectOfType<PlayerBody>()->levelIndex, index) << row;
    EXPECT_NE(m.engine.Find("Environment(Clone)"), nullptr) << row;
    EXPECT_EQ(Time::timeScale, 0.f) << row << ": frozen behind the briefing";
    EXPECT_TRUE(GameDialogs::instance->missionPanel->activeInHierarchy()) << row;
  }
}

TEST(GamePlaySceneTest, TheObjectivesHoldThePlayedModesListsAndCounters) {
  Mission m(2, 3);
  const ObjectiveHandler& h = *ObjectiveHandler::instance;
  // A run of mode 2 holds the objectives of its own ten levels, while all four counter lists are
  // filled, whatever their length.
  ASSERT_EQ(h.AllObjectives.size(), 10u);
  EXPECT_EQ(h.Counter1.size(), 25u);
  EXPECT_EQ(h.Counter2.size(), 10u);
  EXPECT_EQ(h.Counter3.size(), 25u);
  EXPECT_EQ(h.Counter.size(), 45u);
  for (int index = 0; index < 10; ++index) {
    const LevelData& level = LevelOf(2, index);
    const Level& record = h.AllObjectives[index];
    // Has to stop the test on a mismatch, since the loop below uses the record's size to index the
    // level's objectives.
    ASSERT_EQ(record.All.size(), level.objectives.size()) << "level " << index;
    for (std::size_t k = 0; k < record.All.size(); ++k) {
      EXPECT_EQ(record.All[k].type, level.objectives[k].type) << "level " << index;
      for (const AssociatedObject& a : record.All[k].AsociatedObjects) {
        ASSERT_NE(a.AObject, nullptr);
        if (record.All[k].type == ObjectiveTypes::Kill) {
          EXPECT_NE(a.AObject->GetComponent<EnemyDamage>(), nullptr);
        }
      }
    }
    EXPECT_EQ(h.Counter2[index], level.counter) << "level " << index;
  }
  EXPECT_EQ(TimeController::instance->timeToCompleteLevels, Content().levels.timeLimits);
}

TEST(GamePlaySceneTest, TheSceneHoldsEveryEnemyOfEveryLevel) {
  Mission m(1, 0);
  std::size_t expected = 0;
  for (const auto& mode : Content().levels.modes)
    for (const LevelData& level : mode) expected += level.enemies.size();
  // Passing true brings in inactive objects, without which the enemies of the levels not chosen
  // would be left out. The count is exact, so the level opened here must be one that adds no
  // spawned enemies at its start.
  EXPECT_EQ(FindObjectsOfType<EnemyDamage>(true).size(), expected);
  // Keeps the equality above from holding merely because little or no content was loaded.
  EXPECT_GT(expected, 500u);
}

TEST(GamePlaySceneTest, EveryButtonOfTheMissionIsWired) {
  Mission m(4, 0);
  int buttons = 0;
  m.engine.ForEachObject([&](GameObject& g) {
    if (auto* b = g.GetComponent<Button>()) {
      ++buttons;
      EXPECT_GT(b->onClick.listenerCount(), 0u) << g.name;
    }
    // Returning true lets the walk go on to the remaining objects.
    return true;
  });
  EXPECT_GE(buttons, 12);
}

TEST(GamePlaySceneTest, ARampCarriesThePlayerUpItsSlope) {
  Mission m(4, 0);
  // Every ramp of the copied environment: a ray down onto its middle lands at half its rise.
  int ramps = 0;
  m.engine.ForEachObject([&](GameObject& g) {
    auto* shape = g.GetComponent<MeshShape>();
    if (!shape || shape->kind != MeshShape::Kind::Ramp || !g.activeInHierarchy()) return true;
    ++ramps;
    const Vector3 middle = g.transform().position();
    RaycastHit hit;
    // The ray starts 2 above the ramp's full height, so it comes from outside the shape. The
    // object's position is at the base: a ramp 4 high is hit 2 above it at the middle.
    EXPECT_TRUE(Physics::Raycast(middle + Vector3{0, shape->size.y + 2, 0}, {0, -1, 0}, hit, 50)) << g.name;
    EXPECT_NEAR(hit.point.y - middle.y, shape->size.y / 2, 0.15f) << g.name;
    // Going 0.4 of the length forward from the middle reaches 0.5 + 0.4 = 0.9 of the height. On a
    // ramp 10 long and 4 high that is 4 ahead and 3.6 up; one facing the wrong way would give 0.4
    // there, though its middle would still pass.
    const Vector3 high = middle + g.transform().forward() * (shape->size.z * 0.4f);
    EXPECT_TRUE(Physics::Raycast(high + Vector3{0, shape->size.y + 2, 0}, {0, -1, 0}, hit, 50)) << g.name;
    EXPECT_NEAR(hit.point.y - middle.y, shape->size.y * 0.9f, 0.15f) << g.name << ": rises along its facing";
    return true;
  });
  EXPECT_GT(ramps, 0) << "the port has ramps up to its towers";
}

// Reinforcements: a timed spawner's first enemy is out behind the briefing, the waves' first
// wave too, and both carry the mission's health bar; the counter counts them all.
TEST(GamePlaySceneTest, LaterLevelsSendReinforcementsThatTheFirstObjectiveCounts) {
  struct Case {
    int mode, index;
    int outAtStart;
  } const cases[] = {{4, 8, 1}, {4, 16, 2}};
  for (const Case& c : cases) {
    Mission m(c.mode, c.index);
    const std::string row = "mode " + std::to_string(c.mode) + " level " + std::to_string(c.index);
    const LevelData& level = LevelOf(c.mode, c.index);
    int spawned = 0;
    for (EnemyDamage* e : FindObjectsOfType<EnemyDamage>()) {
      if (e->gameObject().parent()) continue;  // the level's own stand under its root
      ++spawned;
      EXPECT_NE(e->GetComponent<MissionEnemy>(), nullptr) << row;
      EXPECT_NE(e->gameObject().FindChild("HealthImage"), nullptr) << row;
    }
    EXPECT_EQ(spawned, c.outAtStart) << row;
    // A level may have no waves, hence the null check; its spawners are added on top.
    int reinforcements = level.waves ? level.waves->TotalEnemies() : 0;
    for (const SpawnerData& s : level.spawners) reinforcements += s.count;
    EXPECT_GT(reinforcements, 0) << row;
    // With 3 enemies in the first objective, 4 in the waves and two spawners of 2 each, the
    // counter must be 3 + 4 + 4 = 11. A counter that left out the reinforcements would be 3.
    EXPECT_EQ(level.counter, static_cast<int>(level.objectives.front().enemies.size()) + reinforcements) << row;
  }
}

}  // namespace
