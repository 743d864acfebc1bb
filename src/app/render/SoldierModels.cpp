// The enemy soldier, one model per body part. Each part's shape is sized like its hit zone, so
// the model fills its box and a ragdoll shows every part where it lies. The soldier faces +z;
// limbs hang along y with the hand or the foot at the bottom, and one model serves the left and
// the right limb alike.
#include "app/render/ModelParts.h"

using namespace Material;

namespace {

constexpr Color kUniform = kOliveDrab;
constexpr Color kVest = kKhaki;
constexpr Color kPouch = kDarkOlive;
constexpr Color kBoot = kLeather;
constexpr Color kGlove = kPolymer;

// A rounded limb segment filling its box: a cylinder with a rounded cap at each end, the caps
// `capShare` of the height each (the hit zone's radius over its height).
void Limb(Model& m, float from, float to, float capShare, Color color, bool capTop, bool capBottom) {
  const float top = capTop ? 0.5f - capShare * 0.5f : to;
  const float bottom = capBottom ? -0.5f + capShare * 0.5f : from;
  m.push_back(Post({0, (top + bottom) * 0.5f, 0}, {1, top - bottom, 1}, color));
  if (capTop) m.push_back(Ball({0, top, 0}, {1, capShare, 1}, color));
  if (capBottom) m.push_back(Ball({0, bottom, 0}, {1, capShare, 1}, color));
}

// Helmet over the face: the face with eyes, nose and ears, the neck below, the helmet's dome
// and its rim above the eyes.
Model SoldierHead() {
  Model m;
  m.push_back(Ball({0, -0.06f, 0.02f}, {0.78f, 0.86f, 0.8f}, kSkin));
  m.push_back(Post({0, -0.42f, -0.02f}, {0.44f, 0.16f, 0.44f}, kSkin));
  for (int side = -1; side <= 1; side += 2) {
    const float x = static_cast<float>(side);
    m.push_back(Block({0.13f * x, -0.08f, 0.39f}, {0.1f, 0.05f, 0.04f}, kPolymer));
    m.push_back(Ball({0.38f * x, -0.08f, 0}, {0.1f, 0.16f, 0.1f}, kSkin));
  }
  m.push_back(Block({0, -0.16f, 0.43f}, {0.08f, 0.12f, 0.06f}, kSkin));
  m.push_back(Ball({0, 0.14f, -0.01f}, {1, 0.72f, 0.98f}, kUniform));
  m.push_back(Post({0, 0, 0}, {1, 0.04f, 1}, kDarkOlive));
  return m;
}

// Shirt under a plate vest: shoulder straps, a collar, three magazine pouches and a radio pouch
// on the front, a pouch on each side and a hydration pack on the back.
Model SoldierChest() {
  Model m;
  m.push_back(Block({0, -0.05f, 0}, {0.9f, 0.9f, 0.84f}, kUniform));
  m.push_back(Block({0, -0.06f, 0}, {0.96f, 0.76f, 0.92f}, kVest));
  for (int side = -1; side <= 1; side += 2) {
    const float x = static_cast<float>(side);
    m.push_back(Block({0.26f * x, 0.36f, 0}, {0.2f, 0.2f, 0.92f}, kVest));
    m.push_back(Block({0.48f * x, -0.2f, 0}, {0.04f, 0.3f, 0.4f}, kPouch));
  }
  m.push_back(Post({0, 0.46f, 0}, {0.5f, 0.08f, 0.6f}, kUniform));
  for (int i = -1; i <= 1; ++i)
    m.push_back(Block({0.3f * static_cast<float>(i), -0.22f, 0.47f}, {0.24f, 0.3f, 0.06f}, kPouch));
  m.push_back(Block({-0.26f, 0.12f, 0.47f}, {0.2f, 0.2f, 0.06f}, kPouch));
  m.push_back(Block({0, -0.05f, -0.47f}, {0.6f, 0.6f, 0.06f}, kPouch));
  return m;
}

// Trousers under a belt with its buckle and a holster on the right.
Model SoldierHips() {
  Model m;
  m.push_back(Block({0, -0.05f, 0}, {0.96f, 0.9f, 0.94f}, kUniform));
  m.push_back(Block({0, 0.38f, 0}, {1, 0.24f, 1}, kLeather));
  m.push_back(Block({0, 0.38f, 0.49f}, {0.14f, 0.16f, 0.02f}, kBrass));
  m.push_back(Block({0.46f, 0, 0.1f}, {0.08f, 0.5f, 0.3f}, kPouch));
  return m;
}

// A sleeve, rolled above the elbow.
Model SoldierUpperArm() {
  Model m;
  Limb(m, -0.5f, 0.5f, 0.34f, kUniform, true, true);
  m.push_back(Post({0, -0.26f, 0}, {1, 0.08f, 1}, kDarkOlive));
  return m;
}

// The sleeve down to the wrist, the bare wrist, and a gloved hand at the bottom.
Model SoldierForearm() {
  Model m;
  Limb(m, -0.1f, 0.5f, 0.33f, kUniform, true, false);
  m.push_back(Post({0, -0.09f, 0}, {1, 0.04f, 1}, kDarkOlive));
  m.push_back(Post({0, -0.17f, 0}, {0.84f, 0.14f, 0.84f}, kSkin));
  m.push_back(Ball({0, -0.3f, 0}, {1, 0.4f, 1}, kGlove));
  return m;
}

// A trouser leg with cargo pockets and a knee pad at the bottom, in front.
Model SoldierThigh() {
  Model m;
  Limb(m, -0.5f, 0.5f, 0.36f, kUniform, true, true);
  for (int side = -1; side <= 1; side += 2)
    m.push_back(Block({0.44f * static_cast<float>(side), 0, 0}, {0.12f, 0.3f, 0.5f}, kPouch));
  m.push_back(Block({0, -0.36f, 0.42f}, {0.6f, 0.2f, 0.16f}, kPolymer));
  return m;
}

// The trouser leg tucked into a laced boot, its toe reaching forward.
Model SoldierShin() {
  Model m;
  Limb(m, -0.1f, 0.5f, 0.32f, kUniform, true, false);
  m.push_back(Post({0, -0.3f, 0}, {1, 0.4f, 1}, kBoot));
  m.push_back(Post({0, -0.1f, 0}, {1, 0.03f, 1}, kPolymer));
  m.push_back(Block({0, -0.42f, 0.3f}, {0.9f, 0.16f, 0.4f}, kBoot));
  m.push_back(Block({0, -0.49f, 0.05f}, {0.96f, 0.02f, 0.9f}, kRubber));
  return m;
}

}  // namespace

void AddSoldierModels(ModelTable& table) {
  table["SoldierHead"] = SoldierHead();
  table["SoldierChest"] = SoldierChest();
  table["SoldierHips"] = SoldierHips();
  table["SoldierUpperArm"] = SoldierUpperArm();
  table["SoldierForearm"] = SoldierForearm();
  table["SoldierThigh"] = SoldierThigh();
  table["SoldierShin"] = SoldierShin();
}
