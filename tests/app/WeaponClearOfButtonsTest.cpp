#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../kit/KitFixture.h"
#include "../scenes/MissionScene.h"
#include "app/render/DrawList.h"
#include "app/render/Matrix4.h"
#include "app/render/SceneDraw.h"
#include "app/render/ViewModel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "kit/KitPrefabs.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"

namespace {

// A phone held sideways is wider than a desktop's screen; the buttons keep to the right edge and
// the weapon to the middle, so the two draw apart as the screen widens and 16:9 is the tightest.
struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {{"16:9", 1920, 1080}, {"20:9", 2400, 1080}};

// Canvas units of air the weapon leaves round a button.
constexpr float kAir = 12;

const char* const kButtons[] = {"FireButton",  "AimButton",    "ReloadButton", "JumpButton",
                                "CrouchButton", "GrenadeButton", "MoveButtons"};

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

UiRect Grown(const UiRect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// Every button of the mission once the tutorial is done, where a touch screen of each shape
// shows it, in canvas units.
std::map<std::string, std::vector<UiRect>> ButtonsOnEachShape() {
  std::map<std::string, std::vector<UiRect>> rects;
  Mission mission(4, 6);
  for (const Shape& shape : kShapes) {
    CanvasSize::Set(static_cast<float>(shape.width), static_cast<float>(shape.height));
    const std::vector<UiItem> items = CollectUi(mission.engine);
    for (const char* name : kButtons) {
      const auto it = std::find_if(items.begin(), items.end(), [&](const UiItem& i) { return i.object->name == name; });
      EXPECT_NE(it, items.end()) << name << " is shown once the tutorial is done";
      rects[name].push_back(it == items.end() ? UiRect{} : it->rect);
    }
  }
  CanvasSize::ResetForProcessStart();
  return rects;
}

// What the weapon covers on the canvas: each of its shapes cut into short slices along its
// longest side, each slice's box through the renderer's projection of the hand. A barrel seen
// slantwise so covers the strip it lies along and not the box round it.
std::vector<UiRect> Silhouette(const std::vector<Primitive>& drawn, const Matrix4& projection, const Shape& shape) {
  std::vector<UiRect> slices;
  constexpr float kSlice = 0.02f;  // metres
  const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  for (const Primitive& p : drawn) {
    const Vector3 half = p.size * 0.5f;
    const int axis = half.x >= half.y && half.x >= half.z ? 0 : half.y >= half.z ? 1 : 2;
    const float length = axis == 0 ? half.x : axis == 1 ? half.y : half.z;
    const int n = std::max(1, static_cast<int>(std::ceil(2 * length / kSlice)));
    for (int i = 0; i < n; ++i) {
      const float from = -length + 2 * length * static_cast<float>(i) / static_cast<float>(n);
      const float to = -length + 2 * length * static_cast<float>(i + 1) / static_cast<float>(n);
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      bool behind = false;
      for (int corner = 0; corner < 8; ++corner) {
        Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
        const float along = corner & (1 << axis) ? to : from;
        (axis == 0 ? local.x : axis == 1 ? local.y : local.z) = along;
        const Vector3 at = p.position + p.rotation * local;
        if (at.z < 0.02f) behind = true;  // at the eye: cut off by the near plane, off the screen's edge
        const Vector3 ndc = projection.TransformPoint(at);
        const float x = (ndc.x + 1) * w / 2, y = (1 - ndc.y) * h / 2;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
      if (!behind) slices.push_back({x0, y0, x1 - x0, y1 - y0});
    }
  }
  return slices;
}

// The weapon in hand is drawn under the touch buttons: where one lies over it, the player sees
// neither well. Every weapon the shop sells, and the grenade, at rest and swaying, stays clear of
// every button on both shapes.
TEST(WeaponClearOfButtons, EveryWeaponInHandLeavesTheTouchButtonsFreeOnWideAndTallScreens) {
  const auto buttons = ButtonsOnEachShape();
  struct Hand : KitWorld {
    PlayerRig rig;
    std::vector<Weapon*> weapons;
  } hand;
  const char* const keys[] = {"PistolM1911", "Deagle", "AK47", "AK47_b", "Snipper", "ShotGun",
                              "ShotGun_b",   "M4",     "M4_b", "Scar",   "M416"};
  hand.Start([&](Scene& s) {
    hand.rig = KitWorld::MakePlayer(s, {0, 0, 0});
    int slot = 1;
    for (const char* key : keys) hand.weapons.push_back(AddWeapon(hand.rig, slot++, key, hand.settings()));
    hand.weapons.push_back(AddGrenadeWeapon(hand.rig, slot, hand.settings()));
  });
  ViewModel view;
  SceneDraw scene;
  DrawList list;
  for (std::size_t slot = 1; slot <= hand.weapons.size(); ++slot) {
    const std::string weapon = hand.weapons[slot - 1]->model;
    hand.rig.holder->SelectWeaponNumber(static_cast<int>(slot));
    for (int frame = 0; frame < 150; ++frame) {  // up, and a while swaying
      hand.engine.Step(KitWorld::kFrame);
      view.Update(KitWorld::kFrame);
    }
    ASSERT_FALSE(view.primitives().empty()) << weapon << " is in hand";
    for (std::size_t s = 0; s < std::size(kShapes); ++s) {
      const Shape& shape = kShapes[s];
      for (int frame = 0; frame < 60; ++frame) {
        hand.engine.Step(KitWorld::kFrame);
        view.Update(KitWorld::kFrame);
        if (frame % 10) continue;
        scene.Build(hand.engine, shape.width, shape.height, {}, view.primitives(), list);
        const std::vector<UiRect> slices = Silhouette(view.primitives(), list.viewModelCamera.projection, shape);
        for (const auto& [name, rects] : buttons) {
          const UiRect button = Grown(rects[s], kAir);
          const auto over = std::find_if(slices.begin(), slices.end(), [&](const UiRect& r) { return Overlap(r, button); });
          EXPECT_TRUE(over == slices.end()) << weapon << " on " << shape.name << " runs under " << name << " at ("
                                        << over->x << ", " << over->y << ")";
          if (over != slices.end()) frame = 60;
        }
      }
    }
  }
}

}  // namespace
