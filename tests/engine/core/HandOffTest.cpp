#include <latch>
#include <thread>

#include "EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;

class HandOffTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.AddScene("Start", [this](Scene& s) { s.CreateRoot("R")->AddComponent<Recorder>(&journal); });
    engine.Boot();
    Frames(1);
    journal.clear();
  }
  void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::frameCount)); }
};

// An ad's answer must be seen by the same frame's Update, and an answer that posts a follow-up
// must not keep the drain going: a chain of posts would otherwise hold a frame forever.
TEST_F(HandOffTest, HandedOverWorkRunsBeforeTheFramesUpdatesAndWhatItPostsWaitsAFrame) {
  engine.mainThread().Post([this] {
    Note("answer");
    engine.mainThread().Post([this] { Note("follow-up"); });
  });
  Frames(2);
  EXPECT_EQ(journal, (Strings{"answer@2", "R.Update", "R.LateUpdate", "follow-up@3", "R.Update", "R.LateUpdate"}));
}

// Posts race with drains from several threads at once; the sanitizers' build sees any unguarded
// touch. Each thread's work must arrive whole, once, and in its order.
TEST_F(HandOffTest, PostsFromManyThreadsEachRunOnceInTheirThreadsOrder) {
  constexpr int kThreads = 4, kEach = 2000;
  std::vector<std::vector<int>> seen(kThreads);
  std::latch go(kThreads + 1);
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      go.arrive_and_wait();
      for (int i = 0; i < kEach; ++i) engine.mainThread().Post([&seen, t, i] { seen[t].push_back(i); });
    });
  go.arrive_and_wait();
  int frames = 0;
  auto ran = [&] {
    std::size_t n = 0;
    for (const auto& s : seen) n += s.size();
    return n;
  };
  while (ran() < kThreads * kEach && frames < 1'000'000) {
    engine.Step(1.0 / 60);
    ++frames;
  }
  for (auto& p : posters) p.join();
  Frames(1);
  std::vector<int> inOrder(kEach);
  for (int i = 0; i < kEach; ++i) inOrder[i] = i;
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t], inOrder) << "thread " << t;
}

}  // namespace
