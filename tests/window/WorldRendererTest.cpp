#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "WindowFixture.h"
#include "app/render/SceneDraw.h"
#include "app/window/SdlWindow.h"
#include "app/window/WorldRenderer.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshShape.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/RenderSettings.h"
#include "engine/log/Logging.h"

namespace {

using Kind = MeshShape::Kind;

struct Rgb {
  int r, g, b;
};

// The pixel at (x, y) counted from the top left of what was drawn.
Rgb PixelAt(int x, int y, int height) {
  std::array<unsigned char, 4> px{};
  glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return {px[0], px[1], px[2]};
}

class WorldRendererTest : public WindowTest, public ::testing::WithParamInterface<bool> {};

// A wall right in front of the eye, a see-through pane half over it, a glow, one shape of every
// kind, and the weapon in hand nearer than the wall is far: each pass draws what it should, and
// the frame makes exactly the draw calls its list counted.
TEST_P(WorldRendererTest, EachPassDrawsAndTheCountIsTheFramesOwn) {
  constexpr int kWidth = 320, kHeight = 240;
  std::string why;
  auto window = SdlWindow::Open(why, kWidth, kHeight, GetParam());
  ASSERT_NE(window, nullptr) << why;
  auto renderer = WorldRenderer::Create(why);
  ASSERT_NE(renderer, nullptr) << why;

  ProcessStart::ResetAll();
  Engine engine;
  engine.AddScene("Test", [](Scene& s) {
    GameObject* root = s.CreateRoot("World");
    root->AddChild("Eye")->AddComponent<Camera>()->nearClipPlane = 0.05f;
    const auto shape = [&](Kind kind, Vector3 at, Vector3 size, Color color) {
      GameObject* g = root->AddChild("Shape");
      g->transform().localPosition = at;
      auto* m = g->AddComponent<MeshShape>();
      m->kind = kind;
      m->size = size;
      m->color = color;
    };
    shape(Kind::Box, {0, 0, 0.3f}, {4, 4, 0.05f}, {0.8f, 0.1f, 0.1f, 1});  // the wall
    shape(Kind::Box, {-0.06f, 0, 0.2f}, {0.1f, 0.3f, 0.01f},
          {0.1f, 0.2f, 1, 0.5f});  // a pane on its left
    for (int k = 1; k < kMeshKinds; ++k)
      shape(static_cast<Kind>(k), {-2.f + k, -1, 8}, {0.5f, 0.5f, 0.5f}, Color::white());
  });
  engine.Boot();
  engine.Step(1.0 / 60);
  const std::vector<Primitive> glow = {{Kind::Sphere,
                                        {0.06f, 0, 0.2f},
                                        Quaternion::identity(),
                                        {0.05f, 0.05f, 0.05f},
                                        {0, 0.6f, 0, 1},
                                        Blend::Additive,
                                        false}};
  // The weapon in hand: half a metre ahead, behind the wall if it were in the world.
  const std::vector<Primitive> hand = {{Kind::Box,
                                        {0, -0.05f, 0.5f},
                                        Quaternion::identity(),
                                        {0.02f, 0.02f, 0.02f},
                                        {0.1f, 0.9f, 0.9f, 1}}};
  DrawList list;
  SceneDraw().Build(engine, kWidth, kHeight, glow, hand, list);

  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  renderer->Draw(list, kWidth, kHeight);
  glFinish();
  EXPECT_EQ(renderer->lastDrawCalls(), list.stats.drawCalls);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  const Rgb wall = PixelAt(kWidth / 2, kHeight / 4, kHeight);
  EXPECT_GT(wall.r, 2 * wall.g) << "the wall, lit red";
  EXPECT_GT(wall.r, 20);
  // The pane (left of the middle) lets the wall through and tints it blue.
  const Rgb pane = PixelAt(kWidth / 2 - 40, kHeight / 2, kHeight);
  EXPECT_GT(pane.b, wall.b + 30) << pane.r << " " << pane.g << " " << pane.b;
  EXPECT_GT(pane.r, 10) << "half see-through";
  // The glow (right of the middle) adds green to the wall.
  const Rgb glowing = PixelAt(kWidth / 2 + 40, kHeight / 2, kHeight);
  EXPECT_GT(glowing.g, wall.g + 60) << glowing.r << " " << glowing.g << " " << glowing.b;
  EXPECT_GT(glowing.r, wall.r / 2);
  // The weapon in hand is drawn over the wall, though it lies further off than the wall does.
  const Rgb held = PixelAt(kWidth / 2, kHeight / 2 + kHeight / 10, kHeight);
  EXPECT_GT(held.g, 2 * held.r) << held.r << " " << held.g << " " << held.b;
}

INSTANTIATE_TEST_SUITE_P(Contexts, WorldRendererTest, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "gles" : "desktop");
});

}  // namespace
