#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"

using nlohmann::json;

namespace {

class TrainingSession : public ::testing::Test, public ConsoleSession {};

// From a fresh install through the main menu's training button onto the range, a shot from the
// on-screen fire button, and back home through the pause panel.
TEST_F(TrainingSession, TheMenusTrainingButtonOpensTheRangeAndPauseThenHomeGoesBack) {
  Ask({{"op", "step"}});
  Wait(3.05);
  Click("Agree");
  EXPECT_EQ(Wait(3.1)["scene"], "MainMenu");
  Click("TrainingButton");
  EXPECT_EQ(Wait(0.5)["scene"], "Training");
  const json range = Find("Enviroment(Clone)");
  ASSERT_EQ(range["found"], true);
  EXPECT_EQ(range["position"], json({-247, 0, 51}));
  EXPECT_FALSE(Shown("pausePanel"));

  auto shots = [&] {
    const json played = Ask({{"op", "played"}});
    int n = 0;
    for (const json& clip : played["sounds"]) n += clip.get<std::string>().ends_with("_fire");
    return n;
  };
  const int before = shots();
  Click("FireButton");
  Wait(0.5);
  EXPECT_EQ(shots(), before + 1) << "a tap on the fire button fires once";

  Click("PauseBtn");
  EXPECT_TRUE(Shown("pausePanel"));
  EXPECT_EQ(Ask({{"op", "step"}})["timeScale"], 0.0);
  Click("HomeButton");
  EXPECT_EQ(Ask({{"op", "step"}})["scene"], "MainMenu");
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
