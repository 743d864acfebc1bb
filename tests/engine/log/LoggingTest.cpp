/*
 * Checks that the log keeps lines unchanged, numbers them steadily and accepts several threads at
 * once.
 */
#include "engine/log/Logging.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class LoggingTest : public ::testing::Test {
 protected:
  // The log is static, so lines from an earlier test would shift the indices and counts expected
  // below.
  void SetUp() override { Logging::ResetForProcessStart(); }
};

TEST_F(LoggingTest, KeepsExactTextAndHandsItToSinks) {
  std::vector<std::string> seen;
  Logging::AddSink([&](std::string_view line) { seen.emplace_back(line); });
  Logging::Log("GG >> Admob_Initialized");
  Logging::Log("");
  EXPECT_EQ(seen, (std::vector<std::string>{"GG >> Admob_Initialized", ""}));
  std::size_t next = 0;
  EXPECT_EQ(Logging::Lines(1, &next), std::vector<std::string>{""});
  EXPECT_EQ(next, 2u);
  EXPECT_TRUE(Logging::Contains("GG >> Admob_Initialized"));
}

TEST_F(LoggingTest, IndicesStayAbsoluteWhenOldLinesAreDropped) {
  for (std::size_t i = 0; i < Logging::kKeptLines + 5; ++i) Logging::Log(std::to_string(i));
  std::size_t next = 0;
  auto lines = Logging::Lines(0, &next);
  EXPECT_EQ(lines.size(), Logging::kKeptLines);
  EXPECT_EQ(lines.front(), "5");
  EXPECT_EQ(next, Logging::kKeptLines + 5);
  EXPECT_TRUE(Logging::Lines(next, &next).empty());
  EXPECT_EQ(next, Logging::kKeptLines + 5);
}

TEST_F(LoggingTest, LinesFromManyThreadsAreNeitherLostNorTorn) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 1000; ++i) Logging::Log("worker line");
    });
  // All writers must finish before the count of 4 x 1000 can be exact.
  for (auto& th : threads) th.join();
  EXPECT_EQ(Logging::LineCount(), 4000u);
  for (const auto& l : Logging::Lines(0)) ASSERT_EQ(l, "worker line");
}

}  // namespace
