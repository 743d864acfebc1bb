#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/Game.h"
#include "app/render/HudFacts.h"
#include "app/render/HudMarks.h"
#include "app/window/SdlWindow.h"
#include "app/window/WindowSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GlobalScripts.h"
#include "game/StoredKeys.h"
#include "kit/PlayerBody.h"
#include "mission/GameDialogs.h"

namespace {

// Colours are packed as 0xRRGGBB: 0x229654 gives red 0x22 here and green 0x96 below.
unsigned Red(unsigned rgb) {
  return rgb >> 16 & 0xFF;
}
unsigned Green(unsigned rgb) {
  return rgb >> 8 & 0xFF;
}
Vector2 Middle(const HudLine& l) {
  return {(l.from.x + l.to.x) / 2, (l.from.y + l.to.y) / 2};
}

// In a mission's first frames of play, in a real window: the crosshair's arms and, after a hit,
// the arc reach the picture where their layout puts them, over the 3D view.
TEST_F(WindowTest, InPlayTheCrosshairAndTheHitArcAreDrawnWhereTheirLayoutPutsThem) {
  auto game = StartGame();
  PlayerPrefs::SetInt("PP", 1);
  PlayerPrefs::SetInt(StoredKeys::Mode, 4);
  GlobalScripts::CurrLevelIndex = 0;
  std::string why;
  auto session = WindowSession::Open(*game, why);
  ASSERT_NE(session, nullptr) << why;
  Engine& engine = game->engine();
  session->Step(1.0 / 60);
  engine.RequestLoad(engine.SceneIndex("GamePlay"));
  for (int i = 0; i < 60 && !GameDialogs::instance; ++i) session->Step(1.0 / 60);
  ASSERT_NE(GameDialogs::instance, nullptr);
  GameDialogs::instance->StartGame();
  for (int i = 0; i < 90; ++i) session->Step(1.0 / 60);

  int w = 0, h = 0;
  session->window().DrawableSize(w, h);
  const auto picture = [&](const std::string& name) {
    session->Draw(1.0 / 60);
    const std::string png = (data.path() / name).string();
    EXPECT_EQ(session->Screenshot(png), "");
    session->Present();
    return png;
  };
  HudMarks marks;
  marks.Update(ReadHudFacts(), static_cast<float>(w), static_cast<float>(h));
  // The radar's rim lies in its corner; round the centre, the crosshair alone.
  std::vector<HudLine> crosshair;
  for (const HudLine& l : marks.lines())
    if (std::hypot(Middle(l).x - w / 2.f, Middle(l).y - h / 2.f) < 100) crosshair.push_back(l);
  ASSERT_EQ(crosshair.size(), 8u) << "the crosshair alone";
  const std::string calm = picture("crosshair.png");
  for (std::size_t i = 4; i < 8; ++i) {
    const unsigned rgb = PixelAt(calm, Middle(crosshair[i]));
    EXPECT_GE(Green(rgb), 0xC0u) << std::hex << rgb;
  }
  // The arms run along the axes; a point just off the centre on the diagonal is the world behind.
  const unsigned centre = PixelAt(calm, {w / 2.f, h / 2.f});
  const unsigned beside = PixelAt(calm, {w / 2.f + 3, h / 2.f + 3});
  EXPECT_LT(std::abs(static_cast<int>(Green(centre)) - static_cast<int>(Green(beside))), 24)
      << "the centre stays clear: " << std::hex << centre << " vs " << beside;

  auto* body = FindObjectOfType<PlayerBody>();
  ASSERT_NE(body, nullptr);
  body->ApplyDamage(1, body->transform().position() + body->transform().right() * 5);
  session->Step(1.0 / 60);
  marks.Update(ReadHudFacts(), static_cast<float>(w), static_cast<float>(h));
  std::vector<HudLine> arc;
  for (const HudLine& l : marks.lines())
    if (l.color.r > 3 * l.color.g) arc.push_back(l);
  ASSERT_FALSE(arc.empty());
  const HudLine& arcMiddle = arc[arc.size() / 2];
  EXPECT_GT(Middle(arcMiddle).x, w / 2.f) << "on the right";
  const unsigned rgb = PixelAt(picture("hit.png"), Middle(arcMiddle));
  EXPECT_GT(Red(rgb), 0x80u) << std::hex << rgb;
  EXPECT_GT(Red(rgb), 3 * Green(rgb)) << std::hex << rgb;
}

}  // namespace
