// Scenery and mission props. Each fills the one-metre box round its origin, so a piece sized
// like its collider shows what blocks and nothing else; details lie on the faces, never beyond.
// What scenery is made of is painted in shades of the piece's own colour (the level's sand, snow
// or rust), metal fittings and glass in their own.
// They are stretched to very different sizes (a wall may be 180 m long and 5 m high), so what
// runs along a long side is a band or a rail, never a post that would stretch with it.
#include <cmath>

#include "app/render/ModelParts.h"

using namespace Material;

namespace {

// An oil drum standing up: the drum, two rolling hoops, the rim and the bung on its lid.
Model Barrel() {
  Model m;
  m.push_back(Post({0, 0, 0}, {0.96f, 1, 0.96f}, kPaint));
  m.push_back(Post({0, 0.17f, 0}, {1, 0.04f, 1}, kPaintWorn));
  m.push_back(Post({0, -0.17f, 0}, {1, 0.04f, 1}, kPaintWorn));
  m.push_back(Post({0, 0.48f, 0}, {0.98f, 0.04f, 0.98f}, kSteel));
  m.push_back(Post({0, -0.48f, 0}, {0.98f, 0.04f, 0.98f}, kSteel));
  m.push_back(Post({0.22f, 0.49f, 0.1f}, {0.12f, 0.02f, 0.12f}, kSteel));
  return m;
}

// A wooden crate: planked sides inside a frame of darker battens, a brace across each side.
Model Crate() {
  Model m;
  m.push_back(Block({0, 0, 0}, {0.96f, 0.96f, 0.96f}, kPlank));
  // The twelve edges of the frame.
  for (int a = -1; a <= 1; a += 2)
    for (int b = -1; b <= 1; b += 2) {
      const float u = 0.45f * static_cast<float>(a), v = 0.45f * static_cast<float>(b);
      m.push_back(Block({u, 0, v}, {0.1f, 1, 0.1f}, kDarkWood));
      m.push_back(Block({u, v, 0}, {0.1f, 0.1f, 1}, kDarkWood));
      m.push_back(Block({0, u, v}, {1, 0.1f, 0.1f}, kDarkWood));
    }
  // A diagonal brace on the front, back and both ends.
  m.push_back(Block({0, 0, 0.49f}, {1.15f, 0.09f, 0.02f}, kDarkWood, {0, 0, 45}));
  m.push_back(Block({0, 0, -0.49f}, {1.15f, 0.09f, 0.02f}, kDarkWood, {0, 0, -45}));
  m.push_back(Block({0.49f, 0, 0}, {0.02f, 0.09f, 1.15f}, kDarkWood, {45, 0, 0}));
  m.push_back(Block({-0.49f, 0, 0}, {0.02f, 0.09f, 1.15f}, kDarkWood, {-45, 0, 0}));
  return m;
}

// A shipping container lying along x: corrugated long sides, corner posts, top and bottom rails,
// and the double doors with their locking bars at the +x end.
Model Container() {
  Model m;
  // The grooves between the ribs are the body's face, a shade darker than the ribs in front.
  m.push_back(Block({0, 0, 0}, {0.98f, 0.94f, 0.96f}, kPaintShade));
  constexpr int kRibs = 20;
  for (int i = 0; i < kRibs; ++i) {
    const float x = -0.44f + 0.88f * static_cast<float>(i) / (kRibs - 1);
    m.push_back(Block({x, 0, 0.49f}, {0.03f, 0.9f, 0.02f}, kPaint));
    m.push_back(Block({x, 0, -0.49f}, {0.03f, 0.9f, 0.02f}, kPaint));
  }
  for (int a = -1; a <= 1; a += 2)
    for (int b = -1; b <= 1; b += 2)
      m.push_back(Block({0.49f * static_cast<float>(a), 0, 0.47f * static_cast<float>(b)}, {0.02f, 1, 0.06f},
                        kPaintDark));
  m.push_back(Block({0, 0.48f, 0}, {1, 0.04f, 1}, kPaintWorn));                        // roof
  m.push_back(Block({0, -0.48f, 0}, {1, 0.04f, 1}, kPaintDark));                       // floor frame
  for (int a = -1; a <= 1; a += 2)
    m.push_back(Block({0.488f * static_cast<float>(a), 0, 0}, {0.012f, 0.92f, 0.9f}, kPaint));  // ends
  m.push_back(Block({0.495f, 0, 0}, {0.01f, 0.9f, 0.004f}, kPaintDark));  // the doors' seam
  for (int i = -2; i <= 2; ++i)
    if (i != 0) m.push_back(Post({0.497f, 0, 0.2f * static_cast<float>(i)}, {0.006f, 0.92f, 0.03f}, kSteel));
  return m;
}

// A watch tower as solid as the block it stands in: a plinth, the shaft with corner pillars, the
// cabin near the top with a dark window on every side, and the roof slab.
Model Tower() {
  Model m;
  m.push_back(Block({0, -0.44f, 0}, {1, 0.12f, 1}, kPaintDark));
  m.push_back(Block({0, -0.09f, 0}, {0.94f, 0.6f, 0.94f}, kPaint));
  for (int a = -1; a <= 1; a += 2)
    for (int b = -1; b <= 1; b += 2)
      m.push_back(Block({0.46f * static_cast<float>(a), -0.04f, 0.46f * static_cast<float>(b)}, {0.08f, 0.8f, 0.08f},
                        kPaintShade));
  m.push_back(Block({0, 0.3f, 0}, {0.98f, 0.2f, 0.98f}, kPaintWorn));                  // cabin
  m.push_back(Block({0, 0.3f, 0}, {0.7f, 0.1f, 1}, kGlass));                            // windows
  m.push_back(Block({0, 0.3f, 0}, {1, 0.1f, 0.7f}, kGlass));
  m.push_back(Block({0, 0.2f, 0}, {1, 0.02f, 1}, kPaintDark));                          // floor line
  m.push_back(Block({0, 0.45f, 0}, {1, 0.1f, 1}, kPaintShade));                         // roof
  return m;
}

// A wall: a darker footing, the body, a worn coping along the top; a band a third of the way up
// keeps a long stretch from reading as one flat slab.
Model Wall() {
  Model m;
  m.push_back(Block({0, -0.44f, 0}, {1, 0.12f, 1}, kPaintShade));
  m.push_back(Block({0, 0.01f, 0}, {1, 0.8f, 0.94f}, kPaint));
  m.push_back(Block({0, -0.16f, 0}, {1, 0.03f, 0.97f}, kPaintShade));
  m.push_back(Block({0, 0.455f, 0}, {1, 0.09f, 1}, kPaintWorn));
  return m;
}

// A transport helicopter facing +z: the cabin with its glazed nose, the engine housing and rotor
// mast on the roof, the tail boom with its fin and tail rotor, and the landing skids. The main
// blades are the shape's own child, so they can turn.
Model Helicopter() {
  Model m;
  m.push_back(Ball({0, -0.05f, 0.12f}, {0.62f, 0.48f, 0.5f}, kDarkOlive));              // cabin
  m.push_back(Ball({0, -0.07f, 0.33f}, {0.5f, 0.36f, 0.3f}, kGlass));                    // nose glass
  m.push_back(Block({0, 0.22f, 0.05f}, {0.36f, 0.14f, 0.26f}, kOliveDrab));              // engines
  m.push_back(Post({0, 0.34f, 0.08f}, {0.06f, 0.12f, 0.02f}, kGunMetal));               // mast
  m.push_back(Post({0, 0.41f, 0.08f}, {0.12f, 0.03f, 0.04f}, kGunMetal));               // hub
  m.push_back(Rod({0, 0.07f, -0.27f}, 0.42f, 0.1f, kDarkOlive, {4, 0, 0}));             // tail boom
  m.push_back(Block({0, 0.2f, -0.42f}, {0.03f, 0.26f, 0.07f}, kDarkOlive, {-20, 0, 0}));  // fin
  m.push_back(Post({0.04f, 0.25f, -0.43f}, {0.46f, 0.01f, 0.12f}, kGunMetal, {0, 0, 90}));  // tail rotor
  for (int a = -1; a <= 1; a += 2) {
    const float x = 0.3f * static_cast<float>(a);
    m.push_back(Rod({x, -0.47f, 0.1f}, 0.5f, 0.04f, kGunMetal));                         // skid
    m.push_back(Block({x * 0.8f, -0.39f, 0.22f}, {0.02f, 0.16f, 0.02f}, kGunMetal, {0, 0, 20.f * a}));
    m.push_back(Block({x * 0.8f, -0.39f, -0.02f}, {0.02f, 0.16f, 0.02f}, kGunMetal, {0, 0, 20.f * a}));
  }
  return m;
}

// An open parachute: the canopy on top with its vent, and the lines down to the harness at the
// bottom of the box, where the one hanging from it is.
Model Parachute() {
  Model m;
  m.push_back(Ball({0, 0.33f, 0}, {1, 0.34f, 1}, kCanopy));
  m.push_back(Post({0, 0.48f, 0}, {0.16f, 0.04f, 0.16f}, kCord));
  // Four lines from the canopy's rim down to the harness, one towards each corner.
  constexpr Vector3 kRim{0, 0.3f, 0.44f}, kHarness{0, -0.46f, 0};
  const Vector3 line = kRim - kHarness;
  const float lean = std::atan2(line.z, line.y) * Mathf::Rad2Deg;
  for (int i = 0; i < 4; ++i) {
    const Quaternion corner = Quaternion::Euler(0, 45.f + 90.f * static_cast<float>(i), 0);
    Primitive cord = Post({}, {0.008f, line.magnitude(), 0.008f}, kCord);
    cord.rotation = corner * Quaternion::Euler(lean, 0, 0);
    cord.position = corner * ((kRim + kHarness) * 0.5f);
    m.push_back(cord);
  }
  m.push_back(Block({0, -0.48f, 0}, {0.12f, 0.04f, 0.06f}, kOliveDrab));               // harness
  return m;
}

// Cash: two bundles of notes, one across the other, each in its paper band.
Model Cash() {
  Model m;
  m.push_back(Block({0, -0.25f, 0}, {1, 0.48f, 0.9f}, kBanknote));
  m.push_back(Block({0, 0.25f, 0}, {0.9f, 0.48f, 0.92f}, kBanknote, {0, 4, 0}));
  m.push_back(Block({0, -0.25f, 0}, {0.14f, 0.5f, 0.94f}, kPaperBand));
  m.push_back(Block({0, 0.25f, 0}, {0.14f, 0.5f, 0.94f}, kPaperBand, {0, 4, 0}));
  return m;
}

}  // namespace

void AddPropModels(ModelTable& table) {
  table["Barrel"] = Barrel();
  table["Crate"] = Crate();
  table["Container"] = Container();
  table["Tower"] = Tower();
  table["Wall"] = Wall();
  table["Helicopter"] = Helicopter();
  table["Parachute"] = Parachute();
  table["Cash"] = Cash();
}
