/*
 * Assembles the shooting range: a recipe for the ground, cover and targets, a player with a fixed
 * set of weapons, three patrolling walkers and the canvas. Layout is written in the range's own
 * frame, and kOrigin moves the player and walkers into the world. BuildTrainingScene makes the
 * manager first, since the header, controls and pause panel all connect to it, and the player
 * before the canvas, since the controls need the rig's look component. The controls must also come
 * before the pause panel, whose slider starts from the look pad's value.
 */
#include "scenes/TrainingScene.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/MeshShape.h"
#include "engine/core/Object.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/StoredKeys.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/KitPrefabs.h"
#include "kit/KitSettings.h"
#include "kit/LookControl.h"
#include "kit/TouchLookPad.h"
#include "kit/WaypointGroup.h"
#include "kit/WeaponHolder.h"
#include "mission/TrainingGameManager.h"
#include "scenes/ControlButtons.h"
#include "scenes/GameContent.h"
#include "scenes/LevelContent.h"
#include "scenes/ScenePieces.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace {

// The range, in its own frame: the firing line at z = -34, four lanes of 10 m to the berm at
// z = 40, the player behind the line.
const Vector3 kOrigin{TrainingGameManager::kEnviromentX, TrainingGameManager::kEnviromentY,
                      TrainingGameManager::kEnviromentZ};
// 8 m behind the counters and 11 m in front of the back wall, whose inner face is at z = -53.
constexpr Vector3 kPlayerStart{0, 0, -42};
constexpr float kLanes[] = {-15, -5, 5, 15};
// 26 m and 48 m beyond the counters at z = -34.
constexpr float kTargetRows[] = {-8, 14};

constexpr Color kSand{0.62f, 0.55f, 0.42f, 1};
constexpr Color kConcrete{0.55f, 0.56f, 0.56f, 1};
constexpr Color kWood{0.50f, 0.36f, 0.22f, 1};
constexpr Color kKerb{0.85f, 0.82f, 0.70f, 1};
constexpr Color kOlive{0.33f, 0.38f, 0.24f, 1};
constexpr Color kTargetFace{0.92f, 0.90f, 0.84f, 1};

constexpr float kTargetHitPoints = 60;
// The walkers are there to be tracked and shot, not to fight: they see and shoot back, but
// their bullets do nothing and seldom even come close.
constexpr float kWalkerDamage = 0;
// A factor on the kit's near and far accuracy, not an accuracy in itself: 0.8 would become 0.08.
constexpr float kWalkerAccuracy = 0.1f;

// The position is the centre of the piece's base, so y = 0 stands it on the ground; yaw is in
// degrees.
PieceData Piece(std::string name, PieceShape shape, Vector3 at, Vector3 size, Color color,
                float yaw = 0) {
  PieceData p;
  p.name = std::move(name);
  p.shape = shape;
  p.position = at;
  p.size = size;
  p.color = color;
  p.yaw = yaw;
  return p;
}

EnvironmentData Range() {
  EnvironmentData e;
  e.name = "Shooting range";
  // Width along x and depth along z, centred on the origin: x runs from -45 to 45 and z from -55
  // to 55. The side and back walls are placed so that their outer faces lie on those edges.
  e.groundSize = {90, 110};
  e.groundColor = kSand;
  auto& p = e.pieces;
  p.push_back(Piece("Berm", PieceShape::Box, {0, 0, 44}, {90, 7, 4}, kOlive));
  p.push_back(Piece("WallLeft", PieceShape::Box, {-44, 0, 0}, {2, 4, 110}, kConcrete));
  p.push_back(Piece("WallRight", PieceShape::Box, {44, 0, 0}, {2, 4, 110}, kConcrete));
  p.push_back(Piece("WallBack", PieceShape::Box, {0, 0, -54}, {90, 4, 2}, kConcrete));
  // The bound is the number of entries in kLanes, so the two must change together. Counters 7 m
  // wide on 10 m centres leave gaps of 3 m.
  for (int lane = 0; lane < 4; ++lane) {
    const std::string n = std::to_string(lane);
    // A counter at the firing line per lane, with a gap between lanes to walk out through.
    p.push_back(
        Piece("Counter" + n, PieceShape::Box, {kLanes[lane], 0, -34}, {7, 1.1f, 0.6f}, kWood));
  }
  // Four lanes need five kerbs, at x = -20, -10, 0, 10 and 20. Each is 72 m long about z = 4, so
  // it runs from -32, just past the counters, to 40.
  for (int kerb = 0; kerb < 5; ++kerb)
    p.push_back(Piece("LaneKerb" + std::to_string(kerb), PieceShape::Box,
                      {-20.f + 10.f * static_cast<float>(kerb), 0, 4}, {0.3f, 0.25f, 72}, kKerb));
  // Cover to practise moving between: crates, barrels and a low wall in the lanes.
  p.push_back(Piece("CrateA", PieceShape::Box, {-10, 0, -22}, {2, 2, 2}, kWood, 15));
  p.push_back(Piece("CrateB", PieceShape::Box, {10, 0, -18}, {2, 2, 2}, kWood, -10));
  // Width and depth are equal, as a round footprint needs. Being taller than it is wide, the
  // barrel gets a capsule collider from AddPiece and not a box.
  p.push_back(Piece("BarrelA", PieceShape::Barrel, {0, 0, -24}, {1, 1.3f, 1}, kOlive));
  p.push_back(Piece("BarrelB", PieceShape::Barrel, {-20, 0, -12}, {1, 1.3f, 1}, kOlive));
  p.push_back(Piece("LowWall", PieceShape::Box, {20, 0, -14}, {5, 1.2f, 0.5f}, kConcrete));
  return e;
}

// A static target in a lane: a post and a face that takes hits and falls (is removed) once shot
// enough.
void Target(GameObject& range, const std::string& name, Vector3 at) {
  GameObject* t = range.AddChild(name);
  t->transform().localPosition = at;
  auto* post = t->AddChild("Post")->AddComponent<MeshShape>();
  post->size = {0.15f, 1.0f, 0.15f};
  post->color = kWood;
  // The post's shape is centred on its object, so lifting it by half its height puts its foot on
  // the ground and its top at 1 m.
  post->gameObject().transform().localPosition = {0, 0.5f, 0};
  GameObject* face = t->AddChild("Face");
  // The face's origin is the top of the post, and its shape and collider are centred half a metre
  // above that, so it covers heights from 1 m to 2 m.
  face->transform().localPosition = {0, 1.0f, 0};
  auto* shape = face->AddComponent<MeshShape>();
  shape->size = {0.8f, 1.0f, 0.1f};
  shape->color = kTargetFace;
  shape->center = {0, 0.5f, 0};
  // Only the face gets a collider here; the post is just drawn.
  auto* box = face->AddComponent<BoxCollider>();
  box->size = shape->size;
  box->center = {0, 0.5f, 0};
  // Placed on the root above both post and face, so the hit points belong to the target as a whole
  // and not to the child that carries the collider.
  auto* damage = t->AddComponent<EnemyDamage>();
  damage->hitPoints = damage->maxHitPoints = kTargetHitPoints;
}

// Returns a recipe; nothing is created until it is run. The lambda shares ownership of the scenery
// recipe, which therefore lives as long as this prefab does.
std::shared_ptr<const Prefab> RangePrefab() {
  const std::shared_ptr<const Prefab> scenery = EnvironmentPrefab(Range());
  return std::make_shared<const Prefab>(
      Prefab{"Enviroment", [scenery](GameObject& root) {
               scenery->build(root);
               int n = 0;
               // Numbers run along a row before moving on: Target0 to Target3 stand at z = -8,
               // Target4 to Target7 at z = 14.
               for (float z : kTargetRows)
                 for (float x : kLanes) Target(root, "Target" + std::to_string(n++), {x, 0, z});
             }});
}

// A walker's name and patrol. The first point is also where it starts, so a route must not be
// empty.
struct Walker {
  const char* name;
  std::vector<Vector3> route;  // in the range's frame
};

void Walkers(Scene& scene, const KitSettings& kit) {
  GameObject* root = scene.CreateRoot("Walkers");
  const Walker walkers[] = {
      {"Walker0", {{-35, 0, 30}, {35, 0, 30}}},
      {"Walker1", {{30, 0, 22}, {-30, 0, 22}}},
      {"Walker2", {{-25, 0, 2}, {-25, 0, 30}, {25, 0, 30}, {25, 0, 2}}},
  };
  for (const Walker& w : walkers) {
    // The start and the waypoints below both get kOrigin added; leaving it off either would put
    // that part outside the range.
    GameObject* g = Object::Instantiate(EnemyPrefab(kit, true, w.name), kOrigin + w.route.front(),
                                        Quaternion::identity(), root);
    g->name = w.name;
    auto* ai = g->GetComponent<EnemyAI>();
    // These changes are made on the new copy's component, and the accuracy is scaled once per
    // walker, from the values that copy came with.
    ai->damage = kWalkerDamage;
    ai->accuracyNear *= kWalkerAccuracy;
    ai->accuracyFar *= kWalkerAccuracy;
    // The route is a child of the shared root and not of the walker, so it does not go when a
    // walker is removed.
    auto* route = root->AddChild(std::string(w.name) + "Route")->AddComponent<WaypointGroup>();
    for (Vector3 p : w.route) route->wayPoints.push_back(kOrigin + p);
    ai->waypointGroup = route;
  }
}

PlayerRig Player(Scene& scene, const KitSettings& kit) {
  GameObject* root = scene.CreateRoot("Player");
  root->transform().localPosition = kOrigin + kPlayerStart;
  // Built without the inventory callback that BuildArsenal passes, so the range does not use
  // PlayerWeapons.
  PlayerRig rig = BuildPlayer(*root, kit);
  rig.holder->gameObject().AddComponent<AudioSource>();  // the weapons' shots and reloads
  // Slot numbers here are the range's own: rifle 1, pistol 2, grenades 3. BuildArsenal keeps its
  // grenades in slot 10.
  AddWeapon(rig, 1, std::string(StoredKeys::AK47), kit);
  AddWeapon(rig, 2, std::string(StoredKeys::PistolM1911), kit);
  AddGrenadeWeapon(rig, 3, kit);
  // Comes after the weapons are added, so that slot 1 has something in it to select.
  rig.holder->SelectWeaponNumber(1);
  return rig;
}

void Header(GameObject* canvas, TrainingGameManager& m, const UiTexts& t) {
  // Under the small banner's strip, which stays up from the menu on.
  GameObject* header = Pin(Panel(canvas, "TrainingHeader", {960, kTopBannerStrip + 56}, {900, 104}, Palette::kHud),
                           Edge::Top);
  Text* title = Label(header, "Title", {450, 32}, {860, 44}, t.At("training.title"), 34, Palette::kGold);
  title->bold = true;
  Label(header, "Hint", {450, 76}, {860, 36}, t.At("training.hint"), 24, Palette::kMuted);
  GameObject* pause =
      Pin(ButtonTo(canvas, "PauseBtn", {1836, kTopBannerStrip + 56}, {120, 100}, &m, "DiaPause"), Edge::TopRight);
  Caption(OnBackKey(pause), "II", 48)->bold = true;
}

// The look pad holds the look sensitivity; the control buttons sit round the edges.
void Controls(GameObject* canvas, TrainingGameManager& m, LookControl& look, const UiTexts& t) {
  GameObject* root = canvas->AddChild("controls");
  root->AddComponent<RectTransform>()->Stretch();
  // One root holds the look pad and the buttons, so the manager can treat them as a single group.
  m.controls = root;
  look.lookPad = BuildLookPad(root, "Sensitivity");
  // The range turns at the player's setting from the menu; its own slider only lasts the visit.
  look.lookPad->smoothing = PlayerPrefs::GetFloat(StoredKeys::Sensitivity, StoredKeys::kSensitivityUnset);
  // PausePanel reads its slider's starting value from this object, so it has to be set before that
  // panel is built.
  m.Sensitivity = &look.lookPad->gameObject();
  BuildControlButtons(root, t);
}

void PausePanel(GameObject* canvas, TrainingGameManager& m, const UiTexts& t) {
  GameObject* panel = Cover(canvas, "pausePanel", Palette::kShade, false);
  m.pausePanel = panel;
  GameObject* card = Panel(panel, "PauseCard", {960, 540}, {900, 620}, Palette::kCard);
  Label(card, "Title", {450, 70}, {800, 90}, t.At("pause.title"), 56)->bold = true;
  Caption(OnBackKey(ButtonTo(card, "ResumeButton", {450, 190}, {500, 90}, &m, "Resume", {},
                             Palette::kAccent)),
          t.At("pause.resume"), 42)
      ->bold = true;
  Caption(ButtonTo(card, "HomeButton", {450, 300}, {500, 90}, &m, "Home"), t.At("pause.main"), 40);

  Label(card, "SoundLabel", {300, 410}, {400, 60}, t.At("pause.sound"), 36);
  GameObject* sound = Panel(card, "SoundToggle", {640, 410}, {140, 64}, Palette::kAccent);
  auto* toggle = sound->AddComponent<Toggle>();
  // Shows the stored state without raising a change, so building the panel does not count as the
  // player using the switch. A stored value other than 1 shows as off.
  toggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt(StoredKeys::Volume) == 1);
  // Both listeners keep this reference and ask it for the manager on each call, so a change that
  // arrives once the manager is gone does nothing.
  Ref<TrainingGameManager> manager(&m);
  toggle->onValueChanged.AddListener([manager](bool on) {
    if (TrainingGameManager* g = manager.get()) g->Sound(on);
  });
  m.toggleButton = sound;

  Label(card, "SensitivityLabel", {450, 490}, {800, 50}, t.At("pause.sensitivity"), 30);
  GameObject* sensitivity =
      Panel(card, "SensitivitySlider", {450, 550}, {700, 36}, Palette::kTrack);
  auto* slider = sensitivity->AddComponent<Slider>();
  const auto* pad = m.Sensitivity ? m.Sensitivity->GetComponent<TouchLookPad>() : nullptr;
  // The middle value is used only when no look pad has been set on the manager.
  slider->SetValueWithoutNotify(pad ? pad->smoothing : 0.5f);
  slider->onValueChanged.AddListener([manager](float v) {
    if (TrainingGameManager* g = manager.get()) g->OnSensitivityValueChange(v);
  });
}

void SceneLook() {
  // These are global settings, not members of the scene being built, so they are not tied to that
  // object's lifetime.
  RenderSettings::skybox = {"SkyRange", {0.36f, 0.58f, 0.84f, 1}, {0.86f, 0.84f, 0.76f, 1}};
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.80f, 0.79f, 0.72f, 1};
  RenderSettings::fogDensity = 0.006f;
}

}  // namespace

void BuildTrainingScene(Scene& scene, const GameContent& content) {
  const KitSettings& kit = KitSettings::Current();
  SceneLook();
  auto* manager = scene.CreateRoot("TrainingGameManager")->AddComponent<TrainingGameManager>();
  // The manager gets the recipe and not a finished range. The player and walkers are placed from
  // the same kEnviroment constants, so they line up with a copy put at that point.
  manager->Enviroment = RangePrefab();
  const PlayerRig rig = Player(scene, kit);
  Walkers(scene, kit);
  GameObject* canvas = Canvas(scene.CreateRoot("Canvas"));
  Header(canvas, *manager, content.texts);
  Controls(canvas, *manager, *rig.look, content.texts);
  PausePanel(canvas, *manager, content.texts);
}
