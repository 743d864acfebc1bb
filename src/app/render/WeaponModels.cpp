// The weapons the shop sells and the grenade, at their true size in metres. Each is written from
// its butt (z = 0) to its muzzle along +z with the bore on y = 0, then centred; every one keeps a
// silhouette of its own, so a player tells them apart on the ground and in the hand.
#include "app/render/ModelParts.h"

using namespace Material;

namespace {

// ---- pieces several weapons share ------------------------------------------------------------

// A pistol grip below the receiver at `at`, raked back by `rake` degrees.
void PistolGrip(Model& m, Vector3 at, Vector3 size, Color color, float rake = 20) {
  m.push_back(Block(at, size, color, {rake, 0, 0}));
}

// A trigger guard: the bottom bar and the front bow, with the trigger inside.
void TriggerGuard(Model& m, float z, float bottom, float length, Color color) {
  m.push_back(Block({0, bottom, z}, {0.008f, 0.005f, length}, color));
  m.push_back(Block({0, bottom + 0.012f, z + length * 0.5f}, {0.008f, 0.024f, 0.005f}, color));
  m.push_back(Block({0, bottom + 0.014f, z}, {0.005f, 0.02f, 0.006f}, kGunMetal, {-15, 0, 0}));
}

// A rifle barrel from `from` to `to` along the bore, with a muzzle device at its end.
void Barrel(Model& m, float from, float to, float diameter, float muzzleLength, float muzzleDiameter) {
  m.push_back(Rod({0, 0, (from + to) * 0.5f}, to - from, diameter, kGunMetal));
  m.push_back(Rod({0, 0, to - muzzleLength * 0.5f}, muzzleLength, muzzleDiameter, kPolymer));
}

// The ribbed pump of a shotgun round its magazine tube.
void Pump(Model& m, float z, float length, float y, float diameter, Color color) {
  m.push_back(Rod({0, y, z}, length, diameter, color));
  for (int i = -1; i <= 1; ++i)
    m.push_back(Rod({0, y, z + static_cast<float>(i) * length * 0.3f}, length * 0.08f, diameter * 1.08f, color));
}

// ---- pistols ---------------------------------------------------------------------------------

// The M1911: a slim blued slide on a frame, walnut grip panels raked well back, a spur hammer.
Model PistolM1911() {
  Model m;
  m.push_back(Block({0, 0.006f, 0.108f}, {0.026f, 0.032f, 0.216f}, kGunMetal));           // slide
  m.push_back(Block({0, -0.017f, 0.11f}, {0.024f, 0.016f, 0.16f}, kGunMetal));            // frame
  m.push_back(Rod({0, 0, 0.214f}, 0.006f, 0.013f, kSteel));                              // bushing
  PistolGrip(m, {0, -0.068f, 0.038f}, {0.031f, 0.096f, 0.04f}, kWood, 18);
  m.push_back(Block({0, -0.066f, 0.019f}, {0.026f, 0.094f, 0.012f}, kGunMetal, {18, 0, 0}));  // backstrap
  m.push_back(Block({0, -0.113f, 0.022f}, {0.026f, 0.008f, 0.04f}, kGunMetal, {18, 0, 0}));   // magazine base
  TriggerGuard(m, 0.082f, -0.04f, 0.036f, kGunMetal);
  m.push_back(Block({0, 0.024f, 0.004f}, {0.008f, 0.014f, 0.01f}, kSteel, {-30, 0, 0}));  // hammer
  m.push_back(Block({0, 0.025f, 0.205f}, {0.004f, 0.006f, 0.006f}, kGunMetal));          // front sight
  m.push_back(Block({0, 0.025f, 0.022f}, {0.018f, 0.006f, 0.008f}, kGunMetal));          // rear sight
  Centre(m);
  return m;
}

// The Desert Eagle: longer and heavier, a tall bright slide over a full-length barrel with its
// flat top, a squared trigger guard and a thick black grip standing nearly upright.
Model Deagle() {
  Model m;
  m.push_back(Block({0, 0.012f, 0.175f}, {0.03f, 0.038f, 0.19f}, kChrome));             // barrel block
  m.push_back(Block({0, 0.006f, 0.065f}, {0.036f, 0.05f, 0.13f}, kChrome));             // slide
  m.push_back(Block({0, 0.034f, 0.175f}, {0.012f, 0.006f, 0.19f}, kSteel));             // top rib
  m.push_back(Rod({0, 0.004f, 0.268f}, 0.006f, 0.02f, kGunMetal));                      // muzzle face
  m.push_back(Block({0, -0.03f, 0.13f}, {0.03f, 0.02f, 0.2f}, kGunMetal));              // frame
  PistolGrip(m, {0, -0.082f, 0.044f}, {0.036f, 0.098f, 0.052f}, kRubber, 10);
  m.push_back(Block({0, -0.133f, 0.039f}, {0.032f, 0.01f, 0.05f}, kGunMetal, {10, 0, 0}));
  // The squared guard: a long bottom bar and an upright front.
  m.push_back(Block({0, -0.062f, 0.115f}, {0.009f, 0.006f, 0.06f}, kGunMetal));
  m.push_back(Block({0, -0.048f, 0.146f}, {0.009f, 0.032f, 0.006f}, kGunMetal));
  m.push_back(Block({0, -0.046f, 0.106f}, {0.006f, 0.022f, 0.008f}, kGunMetal, {-12, 0, 0}));
  m.push_back(Block({0, 0.036f, -0.002f}, {0.012f, 0.018f, 0.014f}, kGunMetal, {-25, 0, 0}));  // hammer
  m.push_back(Block({0, 0.042f, 0.26f}, {0.005f, 0.01f, 0.008f}, kGunMetal));           // front sight
  Centre(m);
  return m;
}

// ---- rifles ----------------------------------------------------------------------------------

// What both Kalashnikovs share: the receiver with its rounded cover, the gas tube over the
// barrel, the tall front sight and the curved magazine.
void Kalashnikov(Model& m, Color furniture, Color magazine, float muzzleLength) {
  m.push_back(Block({0, -0.006f, 0.37f}, {0.046f, 0.058f, 0.25f}, kGunMetal));           // receiver
  m.push_back(Rod({0, 0.02f, 0.36f}, 0.23f, 0.042f, kGunMetal));                         // dust cover
  m.push_back(Block({0, 0.03f, 0.505f}, {0.03f, 0.02f, 0.04f}, kGunMetal));              // rear sight
  m.push_back(Block({0, -0.01f, 0.61f}, {0.05f, 0.052f, 0.2f}, furniture));              // handguard
  m.push_back(Rod({0, 0.032f, 0.6f}, 0.19f, 0.032f, furniture));                         // upper guard
  m.push_back(Rod({0, 0.032f, 0.72f}, 0.05f, 0.022f, kGunMetal));                        // gas tube
  m.push_back(Block({0, 0.018f, 0.745f}, {0.03f, 0.04f, 0.03f}, kGunMetal));             // gas block
  m.push_back(Block({0, 0.036f, 0.8f}, {0.012f, 0.05f, 0.02f}, kGunMetal));              // front sight
  Barrel(m, 0.7f, 0.88f, 0.018f, muzzleLength, 0.026f);
  PistolGrip(m, {0, -0.072f, 0.3f}, {0.034f, 0.09f, 0.036f}, furniture, 20);
  TriggerGuard(m, 0.36f, -0.052f, 0.06f, kGunMetal);
  AddCurve(m, {0, -0.034f, 0.43f}, {0.028f, 0.05f, 0.072f}, -8, -14, 4, magazine);
}

// The AK-47: wooden stock dropping to a broad butt, wooden handguard, steel magazine.
Model AK47() {
  Model m;
  Kalashnikov(m, kWood, kGunMetal, 0.03f);
  m.push_back(Block({0, -0.042f, 0.13f}, {0.04f, 0.06f, 0.27f}, kWood, {-11, 0, 0}));   // stock
  m.push_back(Block({0, -0.082f, 0.07f}, {0.038f, 0.05f, 0.14f}, kWood, {-4, 0, 0}));   // stock heel
  m.push_back(Block({0, -0.066f, 0.008f}, {0.042f, 0.11f, 0.016f}, kGunMetal));        // butt plate
  Centre(m);
  return m;
}

// The folding-stock variant: an open frame of two struts to a small butt plate, black polymer
// furniture and magazine, and a long muzzle brake.
Model AK47_b() {
  Model m;
  Kalashnikov(m, kPolymer, kPolymer, 0.07f);
  m.push_back(Block({0, -0.012f, 0.245f}, {0.04f, 0.03f, 0.03f}, kGunMetal));           // hinge
  m.push_back(Block({0, -0.012f, 0.13f}, {0.03f, 0.009f, 0.24f}, kGunMetal, {-6, 0, 0}));   // upper strut
  m.push_back(Block({0, -0.064f, 0.14f}, {0.03f, 0.009f, 0.25f}, kGunMetal, {-17, 0, 0}));  // lower strut
  m.push_back(Block({0, -0.05f, 0.01f}, {0.034f, 0.1f, 0.02f}, kGunMetal));             // butt plate
  Centre(m);
  return m;
}

// The sniper rifle: a long barrel, a big scope in its rings, a bolt handle, a stock with a
// cheek rest, and a bipod standing under the fore-end.
Model Snipper() {
  Model m;
  m.push_back(Block({0, -0.04f, 0.15f}, {0.044f, 0.085f, 0.3f}, kDarkOlive));            // stock
  m.push_back(Block({0, 0.013f, 0.13f}, {0.034f, 0.022f, 0.17f}, kDarkOlive));           // cheek rest
  m.push_back(Block({0, -0.05f, 0.006f}, {0.046f, 0.11f, 0.012f}, kRubber));             // butt pad
  m.push_back(Rod({0, 0, 0.42f}, 0.22f, 0.04f, kGunMetal));                              // action
  m.push_back(Block({0, -0.028f, 0.52f}, {0.046f, 0.05f, 0.3f}, kDarkOlive));            // fore-end
  PistolGrip(m, {0, -0.078f, 0.29f}, {0.03f, 0.07f, 0.036f}, kDarkOlive, 14);
  TriggerGuard(m, 0.34f, -0.06f, 0.05f, kGunMetal);
  m.push_back(Block({0, -0.068f, 0.41f}, {0.026f, 0.05f, 0.07f}, kGunMetal));            // magazine
  m.push_back(Block({0.035f, 0, 0.35f}, {0.04f, 0.008f, 0.008f}, kSteel));               // bolt handle
  m.push_back(Ball({0.056f, -0.004f, 0.35f}, {0.016f, 0.016f, 0.016f}, kSteel));
  Barrel(m, 0.53f, 0.995f, 0.022f, 0.045f, 0.032f);
  // The scope: tube, turrets, a wide objective bell at the front, the eyepiece at the back.
  m.push_back(Rod({0, 0.07f, 0.43f}, 0.3f, 0.03f, kPolymer));
  m.push_back(Rod({0, 0.07f, 0.605f}, 0.07f, 0.05f, kPolymer));
  m.push_back(Rod({0, 0.07f, 0.641f}, 0.003f, 0.042f, kGlass));
  m.push_back(Rod({0, 0.07f, 0.265f}, 0.05f, 0.042f, kPolymer));
  m.push_back(Post({0, 0.094f, 0.44f}, {0.022f, 0.02f, 0.022f}, kPolymer));
  m.push_back(Post({0.024f, 0.07f, 0.44f}, {0.022f, 0.02f, 0.022f}, kPolymer, {0, 0, 90}));
  m.push_back(Block({0, 0.038f, 0.37f}, {0.022f, 0.04f, 0.02f}, kGunMetal));             // rings
  m.push_back(Block({0, 0.038f, 0.51f}, {0.022f, 0.04f, 0.02f}, kGunMetal));
  // The bipod, legs splayed and raked forward.
  m.push_back(Block({0, -0.06f, 0.64f}, {0.04f, 0.016f, 0.03f}, kPolymer));
  m.push_back(Block({-0.022f, -0.16f, 0.67f}, {0.01f, 0.2f, 0.01f}, kPolymer, {-18, 0, -9}));
  m.push_back(Block({0.022f, -0.16f, 0.67f}, {0.01f, 0.2f, 0.01f}, kPolymer, {-18, 0, 9}));
  Centre(m);
  return m;
}

// ---- shotguns --------------------------------------------------------------------------------

// What both pump guns share: the receiver, the barrel with the magazine tube under it, the pump.
void PumpAction(Model& m, float receiverZ, float barrelEnd, Color furniture, Color metal) {
  m.push_back(Block({0, -0.012f, receiverZ}, {0.046f, 0.066f, 0.2f}, metal));            // receiver
  const float barrelStart = receiverZ + 0.095f;
  m.push_back(Rod({0, 0.008f, (barrelStart + barrelEnd) * 0.5f}, barrelEnd - barrelStart, 0.023f, metal));
  m.push_back(Block({0, 0.022f, (barrelStart + barrelEnd) * 0.5f}, {0.007f, 0.005f, barrelEnd - barrelStart}, metal));
  m.push_back(Ball({0, 0.027f, barrelEnd - 0.006f}, {0.006f, 0.006f, 0.006f}, kBrass));   // bead
  const float tubeEnd = barrelEnd - 0.1f;
  m.push_back(Rod({0, -0.024f, (barrelStart + tubeEnd) * 0.5f}, tubeEnd - barrelStart, 0.02f, metal));
  m.push_back(Rod({0, -0.024f, tubeEnd}, 0.012f, 0.025f, metal));
  Pump(m, barrelStart + 0.12f, 0.17f, -0.022f, 0.046f, furniture);
  TriggerGuard(m, receiverZ - 0.02f, -0.054f, 0.06f, metal);
}

// The long pump gun: a wooden stock with a straight wrist and a wooden pump.
Model ShotGun() {
  Model m;
  PumpAction(m, 0.45f, 0.98f, kWood, kGunMetal);
  m.push_back(Block({0, -0.046f, 0.17f}, {0.042f, 0.075f, 0.34f}, kWood, {-9, 0, 0}));  // stock
  m.push_back(Block({0, -0.03f, 0.32f}, {0.036f, 0.05f, 0.08f}, kWood, {-12, 0, 0}));   // wrist
  m.push_back(Block({0, -0.062f, 0.006f}, {0.044f, 0.12f, 0.012f}, kRubber));           // butt pad
  Centre(m);
  return m;
}

// The short one: no stock, a pistol grip, a black finish, a vented heat shield over the barrel
// and spare shells on the receiver's side.
Model ShotGun_b() {
  Model m;
  PumpAction(m, 0.16f, 0.6f, kPolymer, kPolymer);
  PistolGrip(m, {0, -0.08f, 0.045f}, {0.036f, 0.105f, 0.042f}, kPolymer, 22);
  m.push_back(Block({0, 0.024f, 0.41f}, {0.03f, 0.014f, 0.26f}, kGunMetal));             // heat shield
  for (int i = 0; i < 4; ++i)
    m.push_back(Rod({0.026f, -0.012f, 0.12f + 0.022f * static_cast<float>(i)}, 0.05f, 0.019f, kShellRed,
                    {90, 0, 0}));
  Centre(m);
  return m;
}

// ---- the M4 family ---------------------------------------------------------------------------

// The lower and upper receiver, the magazine and the grip every M4 pattern rifle shares.
void M4Receiver(Model& m, Color lower) {
  m.push_back(Block({0, -0.026f, 0.34f}, {0.04f, 0.046f, 0.22f}, lower));                // lower
  m.push_back(Block({0, 0.008f, 0.34f}, {0.042f, 0.036f, 0.24f}, kPolymer));             // upper
  m.push_back(Block({-0.004f, 0.02f, 0.23f}, {0.03f, 0.012f, 0.02f}, kPolymer));          // charging handle
  PistolGrip(m, {0, -0.076f, 0.28f}, {0.03f, 0.075f, 0.034f}, kPolymer, 22);
  TriggerGuard(m, 0.33f, -0.054f, 0.06f, kPolymer);
  AddCurve(m, {0, -0.046f, 0.385f}, {0.025f, 0.06f, 0.066f}, -4, -8, 3, kGunMetal);
}

// M4: the carry handle with its rear sight on top, the tall triangular front sight, a round
// ribbed handguard and the stepped sliding stock on its buffer tube.
Model M4() {
  Model m;
  M4Receiver(m, kPolymer);
  m.push_back(Block({0, 0.042f, 0.262f}, {0.012f, 0.032f, 0.022f}, kPolymer));           // handle rear
  m.push_back(Block({0, 0.042f, 0.42f}, {0.012f, 0.032f, 0.02f}, kPolymer));             // handle front
  m.push_back(Block({0, 0.064f, 0.34f}, {0.016f, 0.012f, 0.18f}, kPolymer));             // handle top
  m.push_back(Rod({0, 0, 0.55f}, 0.18f, 0.05f, kPolymer));                               // handguard
  for (int i = 0; i < 3; ++i)
    m.push_back(Rod({0, 0, 0.49f + 0.06f * static_cast<float>(i)}, 0.012f, 0.054f, kGunMetal));
  m.push_back(Block({0, 0.036f, 0.66f}, {0.012f, 0.072f, 0.024f}, kPolymer, {-16, 0, 0}));  // front sight
  m.push_back(Rod({0, 0, 0.66f}, 0.02f, 0.03f, kPolymer));
  Barrel(m, 0.64f, 0.84f, 0.016f, 0.045f, 0.022f);
  m.push_back(Rod({0, 0.002f, 0.13f}, 0.2f, 0.03f, kGunMetal));                          // buffer tube
  m.push_back(Block({0, -0.02f, 0.08f}, {0.04f, 0.05f, 0.16f}, kPolymer));               // stock
  m.push_back(Block({0, -0.058f, 0.045f}, {0.038f, 0.04f, 0.09f}, kPolymer, {-10, 0, 0}));  // stock toe
  m.push_back(Block({0, -0.032f, 0.004f}, {0.042f, 0.1f, 0.008f}, kRubber));
  Centre(m);
  return m;
}

// M4_b: a flat top carrying a boxy holographic sight, a low gas block instead of the tall front
// sight, and a fixed solid rifle stock instead of the sliding one.
Model M4_b() {
  Model m;
  M4Receiver(m, kGunMetal);
  m.push_back(Block({0, 0.03f, 0.34f}, {0.022f, 0.008f, 0.24f}, kPolymer));              // top rail
  m.push_back(Block({0, 0.046f, 0.34f}, {0.034f, 0.024f, 0.08f}, kPolymer));             // sight base
  m.push_back(Block({0, 0.074f, 0.325f}, {0.034f, 0.032f, 0.04f}, kPolymer));            // sight hood
  m.push_back(Block({0, 0.074f, 0.35f}, {0.024f, 0.024f, 0.004f}, kGlass));              // its window
  m.push_back(Rod({0, 0, 0.55f}, 0.18f, 0.05f, kPolymer));                               // handguard
  m.push_back(Block({0, 0.016f, 0.655f}, {0.024f, 0.03f, 0.024f}, kGunMetal));           // gas block
  Barrel(m, 0.64f, 0.84f, 0.016f, 0.05f, 0.024f);
  m.push_back(Block({0, -0.03f, 0.12f}, {0.042f, 0.07f, 0.24f}, kPolymer, {-5, 0, 0}));  // stock
  m.push_back(Block({0, -0.07f, 0.08f}, {0.04f, 0.05f, 0.16f}, kPolymer, {-12, 0, 0}));  // its belly
  m.push_back(Block({0, -0.05f, 0.005f}, {0.044f, 0.12f, 0.01f}, kRubber));
  Centre(m);
  return m;
}

// The SCAR: a tall boxy upper in flat dark earth running on past the receiver as the
// handguard, rails along its top and belly, a short barrel with a big flash hider, and an
// angular folding stock with a cheek riser.
Model Scar() {
  Model m;
  m.push_back(Block({0, 0.014f, 0.445f}, {0.052f, 0.058f, 0.43f}, kFlatDarkEarth));     // upper
  m.push_back(Block({0, 0.048f, 0.445f}, {0.022f, 0.01f, 0.43f}, kPolymer));             // top rail
  m.push_back(Block({0, -0.02f, 0.6f}, {0.022f, 0.01f, 0.12f}, kPolymer));               // belly rail
  m.push_back(Block({0, -0.034f, 0.32f}, {0.046f, 0.044f, 0.19f}, kPolymer));            // lower
  m.push_back(Block({-0.03f, 0.02f, 0.5f}, {0.012f, 0.012f, 0.03f}, kPolymer));           // charging handle
  PistolGrip(m, {0, -0.086f, 0.27f}, {0.032f, 0.08f, 0.036f}, kPolymer, 18);
  TriggerGuard(m, 0.33f, -0.064f, 0.06f, kPolymer);
  AddCurve(m, {0, -0.056f, 0.38f}, {0.025f, 0.06f, 0.066f}, -2, -7, 3, kFlatDarkEarth);
  Barrel(m, 0.66f, 0.86f, 0.018f, 0.05f, 0.03f);
  m.push_back(Block({0, 0.002f, 0.135f}, {0.04f, 0.06f, 0.19f}, kFlatDarkEarth));       // stock
  m.push_back(Block({0, 0.04f, 0.12f}, {0.03f, 0.018f, 0.12f}, kPolymer));               // cheek riser
  m.push_back(Block({0, -0.048f, 0.075f}, {0.036f, 0.05f, 0.13f}, kFlatDarkEarth, {-14, 0, 0}));
  m.push_back(Block({0, -0.02f, 0.006f}, {0.042f, 0.11f, 0.012f}, kRubber));
  m.push_back(Block({0, 0.062f, 0.25f}, {0.014f, 0.018f, 0.02f}, kPolymer));             // folded sights
  m.push_back(Block({0, 0.062f, 0.65f}, {0.014f, 0.018f, 0.02f}, kPolymer));
  Centre(m);
  return m;
}

// The M416: a long quad-rail handguard with rails on every side, a vertical grip under it,
// flip-up sights on the top rail and a thick stock with a cheek piece.
Model M416() {
  Model m;
  M4Receiver(m, kGunMetal);
  m.push_back(Block({0, 0.002f, 0.6f}, {0.054f, 0.054f, 0.3f}, kGunMetal));             // handguard
  m.push_back(Block({0, 0.032f, 0.48f}, {0.022f, 0.008f, 0.54f}, kPolymer));             // top rail
  m.push_back(Block({0, -0.028f, 0.6f}, {0.022f, 0.008f, 0.3f}, kPolymer));              // bottom rail
  m.push_back(Block({0.03f, 0.002f, 0.6f}, {0.008f, 0.022f, 0.3f}, kPolymer));           // side rails
  m.push_back(Block({-0.03f, 0.002f, 0.6f}, {0.008f, 0.022f, 0.3f}, kPolymer));
  m.push_back(Block({0, -0.07f, 0.64f}, {0.03f, 0.08f, 0.032f}, kPolymer, {6, 0, 0}));   // vertical grip
  m.push_back(Block({0, 0.046f, 0.27f}, {0.016f, 0.022f, 0.02f}, kPolymer));             // rear sight
  m.push_back(Block({0, 0.048f, 0.73f}, {0.012f, 0.026f, 0.016f}, kPolymer));            // front sight
  Barrel(m, 0.75f, 0.87f, 0.017f, 0.04f, 0.024f);
  m.push_back(Rod({0, 0.002f, 0.14f}, 0.2f, 0.032f, kGunMetal));                         // buffer tube
  m.push_back(Block({0, -0.018f, 0.085f}, {0.046f, 0.07f, 0.17f}, kPolymer));            // stock
  m.push_back(Block({0, 0.03f, 0.09f}, {0.036f, 0.026f, 0.12f}, kPolymer, {4, 0, 0}));   // cheek piece
  m.push_back(Block({0, -0.034f, 0.004f}, {0.046f, 0.11f, 0.008f}, kRubber));
  Centre(m);
  return m;
}

// ---- the grenade -----------------------------------------------------------------------------

// A fragmentation grenade: an olive body, the fuse on top, the spoon down its side, the pin's ring.
Model Grenade() {
  Model m;
  m.push_back(Ball({0, -0.01f, 0}, {0.064f, 0.074f, 0.064f}, kOliveDrab));
  m.push_back(Post({0, 0.033f, 0}, {0.022f, 0.02f, 0.022f}, kSteel));
  m.push_back(Block({0.026f, 0.012f, 0}, {0.006f, 0.06f, 0.016f}, kSteel, {0, 0, 14}));
  m.push_back(Post({-0.02f, 0.04f, 0}, {0.022f, 0.004f, 0.022f}, kSteel, {0, 0, 70}));
  Centre(m);
  return m;
}

}  // namespace

void AddWeaponModels(ModelTable& table) {
  table["PistolM1911"] = PistolM1911();
  table["Deagle"] = Deagle();
  table["AK47"] = AK47();
  table["AK47_b"] = AK47_b();
  table["Snipper"] = Snipper();
  table["ShotGun"] = ShotGun();
  table["ShotGun_b"] = ShotGun_b();
  table["M4"] = M4();
  table["M4_b"] = M4_b();
  table["Scar"] = Scar();
  table["M416"] = M416();
  table["Grenade"] = Grenade();
}
