#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace {

// Every test starts from a fresh launch's seed and leaves one behind.
class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::ResetForProcessStart(); }
  void TearDown() override { Random::ResetForProcessStart(); }
};

std::vector<std::uint64_t> Draws(RandomStream& stream, int n = 16) {
  std::vector<std::uint64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(stream.Next());
  return out;
}

TEST_F(RandomTest, DrawsFromOtherStreamsLeaveAStreamsSequenceAlone) {
  Random::InitState(99);
  const std::vector<std::uint64_t> alone = Draws(Random::Stream("kit"));

  Random::InitState(99);
  RandomStream& kit = Random::Stream("kit");
  RandomStream& ads = Random::Stream("ads");
  std::vector<std::uint64_t> interleaved;
  for (int i = 0; i < 16; ++i) {
    // Uneven amounts from the others, the engine's default stream among them.
    for (int j = 0; j <= i % 3; ++j) ads.value();
    Random::Range(0, 10);
    Random::Stream("mission").Range(0.f, 1.f);
    interleaved.push_back(kit.Next());
  }
  EXPECT_EQ(interleaved, alone);
}

TEST_F(RandomTest, TheSeedAndTheNameChooseTheSequence) {
  Random::InitState(7);
  const auto kit = Draws(Random::Stream("kit"));
  const auto ads = Draws(Random::Stream("ads"));
  const auto kits = Draws(Random::Stream("kits"));  // one letter more
  Random::InitState(7);
  EXPECT_EQ(Draws(Random::Stream("ads")), ads) << "the same seed again, asked for in another order";
  EXPECT_EQ(Draws(Random::Stream("kit")), kit);
  EXPECT_NE(kit, ads);
  EXPECT_NE(kit, kits);
  RandomStream engineDefault(7);
  EXPECT_NE(Draws(engineDefault), kit)
      << "a named stream is not the default one under another name";
  Random::InitState(8);
  EXPECT_NE(Draws(Random::Stream("kit")), kit);
}

TEST_F(RandomTest, ReseedingRewindsStreamsTakenEarlierInPlace) {
  RandomStream& kit = Random::Stream("kit");
  const auto atLaunch = Draws(kit);
  for (int i = 0; i < 64; ++i) Random::Stream("other" + std::to_string(i)).Next();  // the map grows
  EXPECT_EQ(&Random::Stream("kit"), &kit);

  Random::InitState(5);
  const auto seeded = Draws(kit);
  EXPECT_NE(seeded, atLaunch);
  Random::InitState(5);
  EXPECT_EQ(Draws(kit), seeded);
  Random::ResetForProcessStart();
  EXPECT_EQ(Draws(kit), atLaunch);

  // A stream first asked for late starts where it would had it been taken before the draws.
  Random::InitState(5);
  Random::value();
  kit.Next();
  const auto late = Draws(Random::Stream("late"));
  Random::InitState(5);
  EXPECT_EQ(Draws(Random::Stream("late")), late);
}

TEST_F(RandomTest, TheDefaultStreamIsSplitmix64FromTheSeedItself) {
  // Published splitmix64 outputs for seed 0: a different generator or mapping would change every
  // game played with a given --seed.
  RandomStream zero(0);
  EXPECT_EQ(zero.Next(), 0xe220a8397b1dcdafull);
  EXPECT_EQ(zero.Next(), 0x6e789e6aa1b965f4ull);
  Random::InitState(1234);
  RandomStream same(1234);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::value(), same.value()) << i;
}

struct IntRangeCase {
  int min, maxExclusive;
  std::set<int> values;  // every value a long run of draws gives, and nothing else
};

TEST_F(RandomTest, IntegerRangesGiveEveryValueFromMinBelowTheEnd) {
  const IntRangeCase cases[] = {
      {0, 1, {0}},
      {-2, 3, {-2, -1, 0, 1, 2}},
      {4, 4, {4}},  // empty: min
      {5, 2, {5}},  // reversed: min
  };
  RandomStream stream(42);
  for (const IntRangeCase& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(stream.Range(c.min, c.maxExclusive));
    EXPECT_EQ(seen, c.values) << "Range(" << c.min << ", " << c.maxExclusive << ")";
  }
  for (int i = 0; i < 500; ++i) {
    const float v = stream.Range(2.f, 4.f);
    EXPECT_TRUE(v >= 2.f && v <= 4.f) << v;
  }
}

}  // namespace
