#include <gtest/gtest.h>
#include <stb_image.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../app/Child.h"
#include "WindowFixture.h"

using nlohmann::json;

namespace {

// The mean colour of a part of a picture, the part given in fractions of its width and height.
struct Mean {
  float r = 0, g = 0, b = 0;
  bool bluish() const { return b > r + 8; }
  float DistanceTo(const Mean& o) const {
    return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
  }
};

Mean MeanOf(const std::string& file, float x0, float y0, float x1, float y1) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
  Mean m;
  if (!pixels) return m;
  long n = 0;
  double r = 0, g = 0, b = 0;
  for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
    for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n) {
      const unsigned char* px = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
      r += px[0];
      g += px[1];
      b += px[2];
    }
  stbi_image_free(pixels);
  if (n > 0) m = {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n)};
  return m;
}

// How many pixels in a part of a picture are plainly red (an enemy's health bar).
int RedIn(const std::string& file, float x0, float y0, float x1, float y1) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
  if (!pixels) return 0;
  int red = 0;
  for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
    for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
      const unsigned char* px = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
      if (px[0] > 120 && px[0] > 2 * px[1] && px[0] > 2 * px[2]) ++red;
    }
  stbi_image_free(pixels);
  return red;
}

// A picture of the world: the sky along the top (left of the mission's header, above its help
// panels), the ground along the bottom between the on-screen controls, and far more than flat
// colours in between. A dialog's dimming brings sky and ground closer (`apart`).
void ExpectAWorld(const std::string& png, std::size_t colours, float apart, const char* what) {
  const Picture p = Read(png);
  ASSERT_EQ(p.width, 1280) << what;
  EXPECT_GT(p.colours, colours) << what;
  const Mean sky = MeanOf(png, 0.01f, 0.01f, 0.28f, 0.2f);
  const Mean ground = MeanOf(png, 0.35f, 0.9f, 0.8f, 0.99f);
  EXPECT_TRUE(sky.bluish()) << what << ": the top rows are sky, " << sky.r << " " << sky.g << " "
                            << sky.b;
  EXPECT_FALSE(ground.bluish()) << what << ": the bottom rows are ground";
  EXPECT_GT(sky.DistanceTo(ground), apart) << what;
}

struct Context {
  const char* name;
  std::vector<std::string> flags;
  const char* version;  // how the context's name begins
};
void PrintTo(const Context& c, std::ostream* os) {
  *os << c.name;
}

class WorldPictureTest : public WindowTest, public ::testing::WithParamInterface<Context> {};

// Into mode 4's first level as a player goes, through the console in a window: the briefing
// over the level, then the fight with an enemy straight ahead.
TEST_P(WorldPictureTest, TheBriefingAndTheFightShowTheWorldUnderItsSky) {
  const std::string briefing = (data.path() / "briefing.png").string();
  const std::string fight = (data.path() / "fight.png").string();
  std::vector<std::string> args{"--automation", "--data-dir", (data.path() / "data").string()};
  args.insert(args.end(), GetParam().flags.begin(), GetParam().flags.end());
  Child game(args);
  const auto ask = [&](const json& r) {
    game.Send(r.dump());
    const json a = json::parse(game.ReadLine());
    EXPECT_EQ(a["ok"], true) << r.dump() << " → " << a.dump();
    return a;
  };
  const auto wait = [&](double s) { return ask({{"op", "wait"}, {"seconds", s}}); };
  const auto click = [&](const char* name) { ask({{"op", "click"}, {"name", name}}); };
  // No network, so no ads: the banner would cover the sky this looks for.
  ask({{"op", "device"}, {"reachable", false}});
  ask({{"op", "step"}});
  wait(3.05);
  click("Agree");
  wait(3.1);
  for (const char* name : {"Play", "Mode4", "LaunchMission"}) click(name);
  ask({{"op", "step"}, {"frames", 2}});
  click("Mode4Level0");
  wait(2.2);
  ask({{"op", "step"}});
  click("SelectButton");
  ASSERT_EQ(wait(10.3)["scene"], "GamePlay") << game.Stderr();
  ask({{"op", "step"}});
  ask({{"op", "screenshot"}, {"file", briefing}});

  click("PlayBtn");
  ask({{"op", "step"}, {"frames", 10}});
  const json enemy = ask({{"op", "mission.enemies"}})["enemies"][0];
  const std::vector<float> at = enemy["position"];
  // Six metres short of it, facing it along +z.
  ask({{"op", "player.teleport"}, {"position", {at[0], at[1], at[2] - 6}}, {"yaw", 0}});
  ask({{"op", "step"}, {"frames", 3}});
  ask({{"op", "screenshot"}, {"file", fight}});
  const json stats = ask({{"op", "render.stats"}});
  EXPECT_EQ(ask({{"op", "quit"}})["ok"], true);
  EXPECT_EQ(game.Wait(), 0);

  ExpectAWorld(briefing, 150, 12, "briefing");
  ExpectAWorld(fight, 400, 30, "fight");
  EXPECT_GT(RedIn(fight, 0.4f, 0.4f, 0.6f, 0.5f), 200)
      << "the enemy's health bar over the middle of the view";
  EXPECT_GT(stats["shapesDrawn"].get<int>(), 10) << stats.dump();
  EXPECT_GT(stats["shapesCulled"].get<int>(), 0) << "the level behind the player is not drawn";
  EXPECT_GT(stats["drawCalls"].get<int>(), 3);
  EXPECT_LT(stats["drawCalls"].get<int>(), 300);
  EXPECT_EQ(stats["renderer"].get<std::string>().rfind(GetParam().version, 0), 0u) << stats.dump();
}

// The desktop's OpenGL, and the OpenGL ES a phone has.
INSTANTIATE_TEST_SUITE_P(Contexts, WorldPictureTest,
                         ::testing::Values(Context{"desktop", {}, ""},
                                           Context{"gles", {"--gles"}, "OpenGL ES 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
