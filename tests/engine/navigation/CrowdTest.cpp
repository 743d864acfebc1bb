/*
 * Checks that agents walk round walls and each other, reach their goals in time and do so
 * repeatably. A test places boxes and agents, runs a frame, gives a destination and then steps the
 * engine while it measures distances. Tests that run several scenes call Restart between them,
 * after which agent pointers from the earlier scene must not be used. Some comparisons are bit for
 * bit, so a change that shifts a position even slightly will show up here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "NavTestScene.h"

namespace {

using CrowdTest = NavTest;

TEST_F(CrowdTest, AnAgentReachesItsGoalRoundEachObstacleInTime) {
  struct Case {
    const char* name;
    std::function<void(NavTest&)> place;
    Vector3 start, goal;
    // For the 8 m wall, going round one end is about 2 x 5.2 m, or 3 s at that speed, against a
    // limit of 6. For the containers it is about 2 x 15.8 m, or 9 s, against 12.
    float seconds;  // 3.5 m/s: the way round and some slack
  };
  const Case cases[] = {
      {"behind an 8 m wall",  // the hunter that once stood stuck, 6.5 m from its target
       [](NavTest& t) {
         t.Box("Wall", {0, 0, 0}, {8, 3, 0.5f});
       },
       {0, 0, -3.25f},
       {0, 0, 3.25f},
       6},
      {"out of an L-shaped corner",
       [](NavTest& t) {
         t.Box("Long", {0, 0, 3}, {10, 3, 0.5f});
         t.Box("Short", {5, 0, -0.5f}, {0.5f, 3, 7});
       },
       {3, 0, 1},
       {8, 0, 1},
       8},
      {"past a row of containers",
       [](NavTest& t) {
         // Centres are 6 m apart and each box is 6 m long, so the row is closed from x -15 to 15
         // and has no gap to slip through.
         for (int i = 0; i < 5; ++i)
           t.Box("Container" + std::to_string(i), {-12.f + 6 * i, 0, 0}, {6, 2.6f, 2.4f});
       },
       {0, 0, -5},
       {0, 0, 5},
       12},
      {"past another agent standing in the way",
       [](NavTest& t) {
         t.Agent("Bystander", {0, 0, 0});
       },
       {0, 0, -5},
       {0, 0, 5},
       6},
  };
  for (const Case& c : cases) {
    Restart();
    c.place(*this);
    NavAgent* walker = Agent("Walker", c.start);
    Frames(1);
    ASSERT_TRUE(walker->SetDestination(c.goal)) << c.name;
    const bool arrived =
        RunUntil(c.seconds, [&] { return Flat(walker->transform().position(), c.goal) < 0.3f; });
    EXPECT_TRUE(arrived) << c.name << ": still " << Flat(walker->transform().position(), c.goal)
                         << " m away";
    // Height is checked on its own, so ending up on top of an obstacle fails as well.
    EXPECT_NEAR(walker->transform().position().y, 0, 0.1f) << c.name;
  }
}

TEST_F(CrowdTest, AHunterGivenItsTargetEveryFrameGetsRoundTheWallToIt) {
  // The hunter that once stood stuck: 6.5 m from the player with a wall between, told where the player
  // is every frame while the player strolls along behind the wall.
  struct Case {
    float wall;     // metres long
    float seconds;  // round the wall at 3.5 m/s and some slack
  };
  for (const Case c : {Case{8, 6}, Case{30, 14}}) {
    Restart();
    Box("Wall", {0, 0, 0}, {c.wall, 3, 0.5f});
    NavAgent* player = Agent("Player", {-2, 0, 3.25f}, /*followTransform=*/true);
    NavAgent* hunter = Agent("Hunter", {0, 0, -3.25f});
    // Smaller than the 1.5 m that counts as caught, so the hunter does not halt before the test
    // can succeed.
    hunter->stoppingDistance = 1;
    Frames(1);
    int frame = 0;
    const bool caught = RunUntil(c.seconds, [&] {
      // The player goes from x -2 to 2 in 240 frames, passing 0 at frame 120, and then stands
      // still. It moves before the order is given, so the hunter gets the current place. Repeating
      // the order each time must not cost the hunter its progress.
      player->transform().SetPosition({-2 + 4 * std::min(1.f, ++frame / 240.f), 0, 3.25f});
      hunter->SetDestination(player->transform().position());
      return Flat(hunter->transform().position(), player->transform().position()) < 1.5f;
    });
    EXPECT_TRUE(caught) << c.wall << " m wall: still "
                        << Flat(hunter->transform().position(), player->transform().position())
                        << " m off";
  }
}

TEST_F(CrowdTest, TwoAgentsSentToOneSpotEndApart) {
  NavAgent* a = Agent("A", {-4, 0, 0});
  NavAgent* b = Agent("B", {4, 0, 0.2f});
  Frames(1);
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  ASSERT_TRUE(b->SetDestination({0, 0, 5}));
  // Larger than any distance here, so the first frame replaces it.
  float closest = 1e9f;
  for (int i = 0; i < 8 * 60; ++i) {
    Frames(1);
    closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
  }
  // The distance between centres at which the two just touch. Both cannot stand on the goal, so
  // each only has to end within 1.5 m of it, and some overlap is allowed: up to a quarter of this
  // on the way, a tenth at the end.
  const float touching = a->radius + b->radius;
  EXPECT_GE(Flat(a->transform().position(), b->transform().position()), 0.9f * touching);
  EXPECT_GE(closest, 0.75f * touching) << "never deep inside each other on the way";
  EXPECT_LT(Flat(a->transform().position(), {0, 0, 5}), 1.5f);
  EXPECT_LT(Flat(b->transform().position(), {0, 0, 5}), 1.5f);
}

TEST_F(CrowdTest, WalkersGoRoundAnObstacleAgentThatTheCrowdNeverMoves) {
  NavAgent* player = Agent("Player", {0, 0, 0}, /*followTransform=*/true);
  NavAgent* walker = Agent("Walker", {0, 0, -6});
  Frames(1);
  EXPECT_FALSE(player->SetDestination({5, 0, 5})) << "an obstacle takes no orders";
  ASSERT_TRUE(walker->SetDestination({0, 0, 6}));
  float closest = 1e9f;
  for (int i = 0; i < 6 * 60; ++i) {
    Frames(1);
    closest =
        std::min(closest, Flat(walker->transform().position(), player->transform().position()));
    // Compared exactly and on every frame, so a push that is later undone is caught too.
    ASSERT_EQ(player->transform().position(), (Vector3{0, 0, 0})) << "frame " << i;
  }
  EXPECT_GE(closest, 0.85f * (walker->radius + player->radius));
  EXPECT_LT(Flat(walker->transform().position(), {0, 0, 6}), 0.3f);

  // The player walks across the walker's way back; the walker keeps off them as they go.
  ASSERT_TRUE(walker->SetDestination({0, 0, -6}));
  closest = 1e9f;
  for (int i = 0; i < 6 * 60; ++i) {
    // The player crosses x 0 at frame 90. By then the walker, coming from z 6 at 3.5 m/s, has gone
    // about 5 m and is close to the same spot, so the two really do meet.
    player->transform().SetPosition({-3 + 6 * std::min(1.f, i / 180.f), 0, 0});
    Frames(1);
    closest =
        std::min(closest, Flat(walker->transform().position(), player->transform().position()));
  }
  EXPECT_GE(closest, 0.85f * (walker->radius + player->radius));
  EXPECT_LT(Flat(walker->transform().position(), {0, 0, -6}), 0.3f);
}

TEST_F(CrowdTest, AFrozenGameMovesNobodyAndALongFrameWalksAsItsSubSteps) {
  NavAgent* walker = Agent("Walker", {0, 0, -10});
  Frames(1);
  ASSERT_TRUE(walker->SetDestination({0, 0, 10}));
  Frames(30);
  const Vector3 before = walker->transform().position();
  Time::timeScale = 0;
  Frames(60);
  EXPECT_EQ(walker->transform().position(), before);
  EXPECT_TRUE(walker->hasPath());
  Time::timeScale = 1;

  // The same walk, once in 1/30 s frames and once in one frame of a second.
  auto walk = [this](int frames, double dt) {
    Restart();
    NavAgent* w = Agent("Walker", {0, 0, -10});
    Box("Wall", {0, 0, 0}, {8, 3, 0.5f});
    Frames(1);
    w->SetDestination({0, 0, 10});
    Frames(frames, dt);
    return w->transform().position();
  };
  const Vector3 fine = walk(30, 1.0 / 30), coarse = walk(1, 1.0);
  // Compares bytes, not nearly equal numbers: both runs must go through the same sub-steps, and
  // even a difference in the last bit fails.
  EXPECT_EQ(std::memcmp(&fine, &coarse, sizeof fine), 0)
      << fine.x << "," << fine.z << " against " << coarse.x << "," << coarse.z;
}

TEST_F(CrowdTest, TheSameFramesGiveTheSamePositionsInASecondRun) {
  auto run = [this] {
    Restart();
    Box("Wall", {0, 0, 0}, {8, 3, 0.5f});
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 12; ++i)
      agents.push_back(Agent("Enemy" + std::to_string(i), {-6.f + i, 0, -8}));
    NavAgent* player = Agent("Player", {0, 0, 8}, true);
    Frames(1);
    std::vector<Vector3> track;
    for (int f = 0; f < 240; ++f) {
      // The target swings 5 m to either side, and 240 frames carry the sine through 6 radians,
      // almost one full turn. The twelve agents therefore keep replanning and crowding one
      // another.
      player->transform().SetPosition({std::sin(f / 40.f) * 5, 0, 8});
      for (NavAgent* a : agents) a->SetDestination(player->transform().position());
      Frames(1);
    }
    for (NavAgent* a : agents) track.push_back(a->transform().position());
    return track;
  };
  const std::vector<Vector3> first = run(), second = run();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(Vector3)), 0) << "agent " << i;
}

TEST_F(CrowdTest, AnAgentKeepsWalkingWhenTheMeshIsRebuiltUnderIt) {
  // At x 30 the wall is well clear of the straight walk along x 0.
  BoxCollider* wall = Box("Wall", {30, 0, 0}, {8, 3, 0.5f});
  NavAgent* walker = Agent("Walker", {0, 0, -6});
  Frames(1);
  ASSERT_TRUE(walker->SetDestination({0, 0, 6}));
  Frames(30);
  const auto builds = Navigation::buildCount();
  // After half a second the walker is near z -4, so the wall lands ahead of it and not on top of
  // it.
  wall->transform().SetPosition({0, 0, 2});  // into its way
  EXPECT_TRUE(RunUntil(8, [&] { return Flat(walker->transform().position(), {0, 0, 6}) < 0.3f; }));
  // One move of the wall costs exactly one rebuild, however many frames follow.
  EXPECT_EQ(Navigation::buildCount(), builds + 1);
}

TEST_F(CrowdTest, StopBrakesAndKeepsThePathAndStoppingDistanceEndsTheWalkShort) {
  NavAgent* walker = Agent("Walker", {0, 0, -10});
  Frames(1);
  ASSERT_TRUE(walker->SetDestination({0, 0, 10}));
  Frames(60);
  walker->Stop();
  Frames(60);
  EXPECT_LT(walker->velocity().magnitude(), 0.01f);
  EXPECT_TRUE(walker->hasPath());
  const Vector3 stoppedAt = walker->transform().position();
  // No new destination is given: the walk goes on along the path that was kept.
  walker->Resume();
  Frames(30);
  EXPECT_GT(walker->transform().position().z, stoppedAt.z + 0.5f);

  walker->stoppingDistance = 4;
  Frames(6 * 60);
  EXPECT_NEAR(walker->transform().position().z, 10 - 4, 1.f);
  // The remaining distance runs to the goal itself, not to the stopping point, so at z 6 it reads
  // about 4 and not 0.
  EXPECT_NEAR(walker->remainingDistance(), 10 - walker->transform().position().z, 0.05f);
}

}  // namespace
