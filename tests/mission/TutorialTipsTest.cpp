/*
 * Runs TipQueue frame by frame through a table of scripted cases, with no scene or engine. Each
 * case gives the pages that are on, the actions done at given seconds and what should show at
 * given seconds. The test turns that script into per-frame input for a new queue and compares the
 * tip and its opacity as the clock passes each check.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <string>
#include <vector>

#include "mission/TutorialTips.h"

namespace {

using Pages = std::bitset<TipQueue::kTips>;
constexpr float kFrame = 1.f / 60;
constexpr float kGone = TipQueue::kLeastShown + TipQueue::kFadeOut;  // a tip done at once is gone by then

// One run of the tips: the pages on, the player's actions at given times, and what shows at
// given times after.
struct Did {
  float at;
  int tip;
};
struct Seen {
  float at;
  int shown;      // -1: no tip
  float alpha;    // of the tip shown; below 0: not checked
};
struct Case {
  const char* name;
  Pages on;
  std::vector<Did> actions;
  // Needs at least one entry, in rising time order: the run lasts until the last one's time, and
  // the checks are taken in turn.
  std::vector<Seen> expected;
  float switchOffAt = -1;  // the step's pages all go off then
};

const Case kCases[] = {
    {"the first level's three pages show one at a time, the first until its action is done",
     Pages{0b111},
     {},
     {{0.1f, 0, -1}, {0.5f, 0, 1}, {60, 0, 1}}},
    {"a tip comes up over a moment",
     Pages{0b1000},
     {},
     {{0.f, 3, 0.07f}, {TipQueue::kFadeIn / 2, 3, 0.5f}, {TipQueue::kFadeIn + 0.1f, 3, 1}}},
    {"done at once, a tip still stays long enough to read, then fades and the next comes up",
     Pages{0b111},
     {{0.2f, 0}},
     {{TipQueue::kLeastShown - 0.1f, 0, 1},
      {TipQueue::kLeastShown + TipQueue::kFadeOut / 2, 0, 0.5f},
      {kGone + 0.05f, 1, -1},
      {kGone + 1, 1, 1}}},
    {"done late, a tip fades as soon as it is done",
     Pages{0b1},
     {{5, 0}},
     {{5.f + TipQueue::kFadeOut / 2, 0, 0.5f}, {5.f + TipQueue::kFadeOut + 0.05f, -1, -1}}},
    {"what was done before its tip came up does not count: each tip waits for its own action",
     Pages{0b11},
     {{0.2f, 1}, {0.3f, 0}},
     {{kGone + 0.05f, 1, -1}, {30, 1, 1}}},
    {"every tip of the step done, nothing more shows",
     Pages{0b101},
     {{0.1f, 0}, {kGone + 0.2f, 2}},
     {{kGone + 0.1f, 2, -1}, {2 * kGone + 0.3f, -1, -1}, {60, -1, -1}}},
    {"no page on, no tip", Pages{}, {{0.1f, 0}}, {{0.1f, -1, -1}, {10, -1, -1}}},
    {"a page switched off takes its tip at once", Pages{0b10000000}, {}, {{1, 7, 1}, {2.05f, -1, -1}}, 2},
};

TEST(TipQueueTest, OneTipAtATimeInPageOrderEachUntilItsOwnActionThenItFades) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TipQueue queue;
    float t = 0;
    std::size_t next = 0;
    const float end = c.expected.back().at;
    for (int frame = 0; t <= end + kFrame; ++frame) {
      Pages done;
      // An action belongs to the frame whose span holds its time, start included and end not, so
      // it is passed on for a single frame.
      for (const Did& d : c.actions)
        if (d.at >= t && d.at < t + kFrame) done.set(static_cast<std::size_t>(d.tip));
      const Pages on = c.switchOffAt >= 0 && t >= c.switchOffAt ? Pages{} : c.on;
      queue.Advance(on, done, kFrame);
      t += kFrame;
      // Checks run after the frame that reaches their time, so the one at 0 s already sees one
      // frame of fade-in, about 0.07 and not 0. The small slack allows for rounding in the summed
      // t.
      while (next < c.expected.size() && c.expected[next].at <= t + 1e-4f) {
        const Seen& s = c.expected[next++];
        EXPECT_EQ(queue.shown(), s.shown) << "at " << s.at;
        if (s.alpha >= 0) {
          EXPECT_NEAR(queue.alpha(), s.alpha, 0.05f) << "at " << s.at;
        }
        if (s.shown < 0) {
          EXPECT_EQ(queue.alpha(), 0.f) << "at " << s.at;
        }
      }
    }
    // A loop that ended too soon would skip the remaining checks without failing, so their number
    // is compared too.
    EXPECT_EQ(next, c.expected.size()) << "every check ran";
  }
}

}  // namespace
