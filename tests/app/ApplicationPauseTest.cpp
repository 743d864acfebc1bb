#include <gtest/gtest.h>

#include <string>

#include "app/ApplicationPause.h"
#include "engine/core/ProcessStart.h"
#include "engine/log/Logging.h"

namespace {

// A row plays a script against the network's cover and QA's console, one character a step:
//   o  a look, a new view on screen       c  a look, the view gone
//   q  a look, a view came and went since the last one
//   n  a look, a new view on screen though the last look saw another
//   -  a look, nothing changed            P / R  QA's app.pause true / false
// and expects what the game heard, "P" for each pause and "R" for each resume, in order.
struct Case {
  const char* row;
  const char* script;
  const char* heard;
};

std::string Play(const char* script) {
  std::string heard;
  ApplicationPause pause([&heard](bool paused) { heard += paused ? 'P' : 'R'; });
  ads::ScreenCover cover;
  for (const char* s = script; *s; ++s) {
    switch (*s) {
      case 'o': ++cover.views, cover.covered = true; break;
      case 'c': cover.covered = false; break;
      case 'q': ++cover.views, cover.covered = false; break;
      case 'n': ++cover.views, cover.covered = true; break;
      case 'P': pause.FromConsole(true); continue;
      case 'R': pause.FromConsole(false); continue;
      default: break;
    }
    pause.Watch(cover);
  }
  return heard;
}

TEST(ApplicationPauseTest, AFullScreenAdPausesTheGameOnceAndResumesItAndNeverFightsTheConsole) {
  const Case cases[] = {
      {"an ad opens, stays a while and closes", "o--c--", "PR"},
      {"looks at an empty screen say nothing", "---", ""},
      {"a view that came and went between two looks", "-q-", "PR"},
      {"the next view already up when the first close is seen", "onc", "PRPR"},
      {"three views, the last seen only as gone, one pair each", "ocoqc", "PRPRPR"},
      // The console's word is delivered as asked, always.
      {"QA's repeated resume", "RR", "RR"},
      {"QA's pause and resume with no ad", "P-R", "PR"},
      // And from then on the application is where QA put it.
      {"an ad opening while QA holds the game paused sends nothing", "PocR", "PR"},
      {"QA's resume under an ad: its close sends nothing", "oRc", "PR"},
      {"QA's pause under an ad: its close sends nothing, QA's resume brings it back", "oPcR", "PPR"},
      {"after QA took over, the next ad pauses the game again", "oRc-oc", "PRPR"},
      {"a view that came and went while QA holds the game paused", "PqR", "PR"},
  };
  for (const Case& c : cases) EXPECT_EQ(Play(c.script), c.heard) << c.row << " (" << c.script << ")";
}

TEST(ApplicationPauseTest, TheEdgesAreLoggedAndTheStateSaysWhoHoldsThePause) {
  ProcessStart::ResetAll();
  ApplicationPause pause(nullptr);
  pause.Watch({1, true});
  EXPECT_TRUE(pause.paused());
  EXPECT_TRUE(pause.heldByAd());
  pause.Watch({1, false});
  EXPECT_FALSE(pause.paused());
  EXPECT_FALSE(pause.heldByAd());
  pause.FromConsole(true);
  EXPECT_TRUE(pause.paused());
  EXPECT_FALSE(pause.heldByAd());
  EXPECT_EQ(Logging::Lines(0), (std::vector<std::string>{"The application is paused: a full-screen ad took the screen",
                                              "The application is resumed: the full-screen ad gave the screen back"}));
}

}  // namespace
