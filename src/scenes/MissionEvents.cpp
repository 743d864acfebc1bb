/*
 * Adds the events described in the level data to a mission scene that already holds its level
 * objects. BuildMissionEvents runs the parts in turn: the alarm follows the played level, the
 * parachute drop is built once, triggers and animals are hung under level objects found by name,
 * and radars are built into the environment templates. The wiring brings in the player, camera,
 * header, manager and dialogs; a part whose handle is missing is left out or built without it.
 * Radars appear in environment copies made after this call.
 */
#include "scenes/MissionEvents.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Animation.h"
#include "engine/core/Camera.h"
#include "engine/core/MeshShape.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/KitAnimator.h"
#include "kit/KitLayers.h"
#include "mission/CutScene.h"
#include "mission/DestroyObject.h"
#include "mission/DestroyObject_0.h"
#include "mission/EdgeClimbTriggerActivate.h"
#include "mission/GameController.h"
#include "mission/GameDialogs.h"
#include "mission/LevelManger.h"
#include "mission/LevelSetup.h"
#include "mission/ObjectRotaion.h"
#include "mission/Parachuteclose.h"
#include "mission/Parashot.h"
#include "mission/fpsDisplay.h"
#include "mission/gunsoff.h"
#include "mission/ondisable.h"
#include "scenes/DeveloperOptions.h"
#include "scenes/GameContent.h"
#include "scenes/LevelContent.h"
#include "scenes/SceneShapes.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace {

constexpr Color kAnimal{0.45f, 0.30f, 0.18f, 1};
constexpr Color kGoat{0.78f, 0.74f, 0.66f, 1};
constexpr Color kHelicopter{0.24f, 0.30f, 0.22f, 1};
constexpr Color kMarker{0.95f, 0.74f, 0.22f, 0.5f};
constexpr Color kRadar{0.80f, 0.82f, 0.84f, 1};
constexpr Color kFaller{0.30f, 0.34f, 0.26f, 1};

// The drop: the helicopter crosses at this height and speed, 6 s from its start to the jump.
constexpr float kJumpHeight = 40;
constexpr float kFlightSpeed = 15;
// Speed times lead time: 15 m/s for 6 s is 90 m. Change one and the other has to follow, or the
// helicopter reaches the jump point at another time.
constexpr float kFlightLead = 90;
// A canopy's glide: most of the fall speed goes each second, so the descent takes about 8 s.
constexpr float kCanopyDrag = 0.85f;
// The helicopter's model fills this box; the main blades turn on the hub on its roof.
constexpr Vector3 kHelicopterSize{2.8f, 3.2f, 12};
constexpr Vector3 kRotorHub{0, 1.38f, 0.96f};
// A model tinted white keeps its own colours.
constexpr Color kOwnColours = Color::white();
// The parachute's model hangs its harness at the bottom of its box, at the faller's shoulders
// (the faller is 1.8 m tall round its middle), the canopy 3.6 m above them.
constexpr Vector3 kParachuteSize{5, 3.6f, 5};
constexpr float kShoulders = 0.5f;

// Where the environment copy used by this level stands, found through its set-up row.
// ParachuteDrop adds it because its objects are scene roots; LevelEvents needs no offset, as its
// objects are children of the level's own object.
Vector3 CopyOffset(int mode, int index) {
  const LevelSetup::Offset o = LevelSetup::CopyPosition(LevelSetup::RowFor(mode, index).environment);
  return {o.x, o.y, o.z};
}

// Mode 3, index 7 is looked for as Mode3Level7 under the first root called Levels; without such a
// root the result is null.
GameObject* LevelRoot(Scene& scene, int mode, int index) {
  for (const auto& root : scene.roots())
    if (root->name == "Levels")
      return root->FindChild("Mode" + std::to_string(mode) + "Level" + std::to_string(index));
  return nullptr;
}

BoxCollider* TriggerBox(GameObject* g, Vector3 size) {
  auto* box = g->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  // Lifts the box by half its height so that it stands on the object's position: a height of 4
  // covers y = 0 to 4, not -2 to 2.
  box->center = {0, size.y / 2, 0};
  return box;
}

// ---- the alarm -------------------------------------------------------------------------------

void Alarm(Scene& scene, const LevelEventsData* level, const UiTexts& t, const MissionEventsWiring& w) {
  // The siren and controller are built for a quiet level too, with the alarm flag off; level is
  // null when the data holds no events for it.
  GameObject* root = scene.CreateRoot("GameController");
  auto* siren = root->AddComponent<AudioSource>();
  siren->clip = AudioClipLibrary::Get("alarm");
  siren->loop = true;
  const bool alarmed = level && level->alarm;
  siren->playOnAwake = alarmed;
  auto* controller = root->AddComponent<GameController>();
  controller->mainCamera = w.playerCamera;
  controller->alarmAudioSource = siren;
  controller->isAlarmedOn = alarmed;
  if (!w.header) return;
  GameObject* button = ButtonTo(w.header, "AlarmButton", {-150, 52}, {260, 90}, controller, "TurnOffAlarm", {},
                                Palette::kAccent);
  Caption(button, t.At("mission.alarmOff"), 30)->bold = true;
  // Once pressed there is no alarm left to switch off.
  Ref<GameObject> self(button);
  button->GetComponent<Button>()->onClick.AddListener([self] {
    if (GameObject* b = self.get()) b->SetActive(false);
  });
  button->SetActive(alarmed);
}

// ---- the parachute drop ----------------------------------------------------------------------

void ParachuteDrop(Scene& scene, const MissionEventsData& events, const UiTexts& t, const MissionEventsWiring& w) {
  if (events.parachute.empty()) return;
  // Built for the level played when it has the drop, else for the first: its rule keeps it hidden.
  const ParachuteData* here = events.FindParachute(w.storedMode, w.levelIndex);
  const ParachuteData& d = here ? *here : events.parachute.front();
  // With a landing point at (10, 0, 20) in the world, the jump is at (10, 40, 20) and the
  // helicopter starts at (-80, 40, 20), flying along +x to reach the jump after 6 s.
  const Vector3 landing = CopyOffset(d.mode, d.index) + d.landing;
  const Vector3 jump = landing + Vector3{0, kJumpHeight, 0};

  GameObject* root = scene.CreateRoot("ParachuteDrop");
  root->transform().localPosition = landing;
  AddLook(root, MeshShape::Kind::Cylinder, {6, 0.05f, 6}, kMarker);
  TriggerBox(root, {8, 4, 8});
  auto* drop = root->AddComponent<Parachuteclose>();

  GameObject* pos = root->AddChild("playerPos");
  pos->transform().localRotation = Quaternion::Euler(0, d.yaw, 0);
  drop->playerPos = pos;
  drop->player = w.player;

  GameObject* heli = scene.CreateRoot("Helicopter");
  heli->transform().localPosition = jump - Vector3{kFlightLead, 0, 0};
  // The helicopter's 12 m length lies along z, so a quarter turn points it along +x, the way it
  // flies.
  heli->transform().localRotation = Quaternion::Euler(0, 90, 0);
  AddLook(heli, MeshShape::Kind::Capsule, kHelicopterSize, kOwnColours)->model = "Helicopter";
  auto* flight = heli->AddComponent<Rigidbody>();
  // Without gravity and drag the speed stays at 15 m/s, which the 6 s approach depends on.
  flight->useGravity = false;
  flight->velocity = {kFlightSpeed, 0, 0};
  flight->drag = 0;
  flight->angularDrag = 0;
  GameObject* rotor = heli->AddChild("Rotor");
  rotor->transform().localPosition = kRotorHub;
  AddLook(rotor, MeshShape::Kind::Box, {10, 0.1f, 0.4f}, kHelicopter);
  GameObject* mark = heli->AddChild("Detuction");
  mark->tag = "Detuction";
  mark->transform().localPosition = {0, -1.5f, 0};
  auto* markShape = mark->AddComponent<SphereCollider>();
  markShape->isTrigger = true;
  markShape->radius = 1;
  heli->SetActive(false);
  drop->Helicopter = heli;

  GameObject* fall = scene.CreateRoot("playerFall");
  fall->tag = "close";
  fall->layer = KitLayers::kPlayer;
  // Three metres below the jump height puts the top of the faller 2.1 m down, clear of the
  // helicopter's box, which reaches 1.6 m down.
  fall->transform().localPosition = jump - Vector3{0, 3, 0};
  AddLook(fall, MeshShape::Kind::Capsule, {0.8f, 1.8f, 0.8f}, kFaller);
  auto* fallShape = fall->AddComponent<CapsuleCollider>();
  fallShape->radius = 0.4f;
  fallShape->height = 1.8f;
  auto* glide = fall->AddComponent<Rigidbody>();
  glide->mass = 80;
  glide->drag = kCanopyDrag;
  glide->angularDrag = 1;
  GameObject* canopy = fall->AddChild("parashoot");
  // The canopy is placed by its middle, so half its height is added to the shoulder height: 0.5 +
  // 1.8 = 2.3 m above the faller's middle, with the harness end at 0.5 and the top at 4.1.
  canopy->transform().localPosition = {0, kShoulders + kParachuteSize.y / 2, 0};
  AddLook(canopy, MeshShape::Kind::Sphere, kParachuteSize, kOwnColours)->model = "Parachute";
  canopy->SetActive(false);
  // The player's camera goes with the player; the fall is seen from above and behind.
  GameObject* eye = fall->AddChild("FallCamera");
  eye->transform().localPosition = {0, 4, -7};
  // The view direction is the camera's offset with its signs turned, so the camera looks at the
  // faller's middle; change the two together.
  eye->transform().localRotation = Quaternion::LookRotation(Vector3{0, -4, 7});
  eye->AddComponent<Camera>();
  fall->SetActive(false);
  drop->playerFall = fall;

  GameObject* jumpPoint = scene.CreateRoot("JumpPoint");
  // TriggerBox stands on this point, so the 8 m box reaches from 4 m below the jump height to 4 m
  // above it. The helicopter's mark passes through it 1.5 m below that height, and the faller
  // starts inside it, feet 0.1 m above its floor.
  jumpPoint->transform().localPosition = jump - Vector3{0, 4, 0};
  TriggerBox(jumpPoint, {8, 8, 8});
  jumpPoint->AddComponent<Parashot>()->parashoot = canopy;

  if (w.header) {
    GameObject* message = Panel(w.header, "Message", {380, 170}, {1000, 70}, Palette::kAccentDark);
    Caption(message, t.At("mission.parachute"), 32, Palette::kGold)->bold = true;
    message->SetActive(false);
    drop->Message = message;
  }
}

// ---- the levels' own events ------------------------------------------------------------------

KitAnimator* JumpAnimator(const MissionEventsWiring& w) {
  // Reuses the camera's animator when it has one, so jump triggers on several levels share one
  // component. Without a camera the trigger's Anim is null.
  if (!w.playerCamera) return nullptr;
  if (auto* a = w.playerCamera->GetComponent<KitAnimator>()) return a;
  return w.playerCamera->AddComponent<KitAnimator>();
}

// The player's feet carry the mark a jump trigger answers to; only on a level that has one.
void JumpMark(GameObject* player) {
  GameObject* feet = player->AddChild("JumpMark");
  feet->tag = "Jump";
  feet->layer = KitLayers::kPlayer;
  feet->transform().localPosition = {0, 0.3f, 0};
  auto* shape = feet->AddComponent<SphereCollider>();
  shape->isTrigger = true;
  shape->radius = 0.3f;
}

// A kind other than "deer" is built as a goat. The number k is the place in the level's whole
// list, so a deer followed by a goat gives Deer0 and Goat1.
void Animal(GameObject* level, const AnimalData& a, int k) {
  const bool deer = a.kind == "deer";
  GameObject* g = level->AddChild((deer ? "Deer" : "Goat") + std::to_string(k));
  g->transform().localPosition = a.position;
  g->transform().localRotation = Quaternion::Euler(0, a.yaw, 0);
  AddLook(g, MeshShape::Kind::Box, deer ? Vector3{0.6f, 0.5f, 1.5f} : Vector3{0.5f, 0.4f, 1.0f}, deer ? kAnimal : kGoat);
  auto* anim = g->AddComponent<Animation>();
  if (deer) {
    anim->AddState("deer_walk");
    anim->AddState("deer_died");
    g->AddComponent<DestroyObject>()->animationSpeed = 0.8f;
  } else {
    anim->AddState("walk");
    anim->AddState("died");
    g->AddComponent<DestroyObject_0>();
  }
}

void LevelEvents(Scene& scene, const LevelEventsData& e, const MissionEventsWiring& w) {
  GameObject* level = LevelRoot(scene, e.mode, e.index);
  if (!level) return;
  if (e.jump) {
    GameObject* g = level->AddChild("JumpTrigger");
    g->transform().localPosition = *e.jump;
    TriggerBox(g, {3, 2, 3});
    g->AddComponent<CutScene>()->Anim = JumpAnimator(w);
    // Triggers are built for other levels as well, but the player gets the mark just for the level
    // being played.
    if (e.mode == w.storedMode && e.index == w.levelIndex && w.player) JumpMark(w.player);
  }
  if (e.climb) {
    GameObject* edge = level->AddChild("ClimbEdge");
    edge->transform().localPosition = e.climb->edge;
    BoxCollider* edgeBox = TriggerBox(edge, {2, 2, 2});
    // Starts disabled, so the edge does not react until the arming trigger, which is given this
    // collider below, has been entered.
    edgeBox->SetEnabled(false);
    GameObject* arm = level->AddChild("EdgeClimbArm");
    arm->transform().localPosition = e.climb->arm;
    TriggerBox(arm, {3, 2, 3});
    arm->AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate = edgeBox;
  }
  for (std::size_t k = 0; k < e.animals.size(); ++k) Animal(level, e.animals[k], static_cast<int>(k));
}

// ---- decoration ------------------------------------------------------------------------------

// The radars go into the environment templates, so they come and go with the copy they stand on.
void Radars(const MissionEventsData& events, LevelManger* manager) {
  if (!manager) return;
  for (std::size_t e = 0; e < manager->Enviroments.size(); ++e) {
    std::vector<Vector3> tops;
    for (const RadarData& r : events.radars)
      if (r.environment == static_cast<int>(e)) tops.push_back(r.top);
    if (tops.empty() || !manager->Enviroments[e]) continue;
    std::shared_ptr<const Prefab> base = manager->Enviroments[e];
    // The template is const, so it is wrapped, not changed: the new one runs the old build and
    // then adds the radars. base and tops are captured by value because the build can run after
    // this function has returned, and the shared pointer keeps the old template alive. A second
    // call would wrap the wrapper and double the radars.
    manager->Enviroments[e] = std::make_shared<const Prefab>(Prefab{base->name, [base, tops](GameObject& root) {
      if (base->build) base->build(root);
      for (std::size_t k = 0; k < tops.size(); ++k) {
        GameObject* radar = root.AddChild("Radar" + std::to_string(k));
        // Half of the radar's 1.2 m height lifts it, so its lower edge rests on the piece: a top
        // at y = 14 gives a centre at 14.6.
        radar->transform().localPosition = tops[k] + Vector3{0, 0.6f, 0};
        AddLook(radar, MeshShape::Kind::Box, {2.4f, 1.2f, 0.2f}, kRadar);
        radar->AddComponent<ObjectRotaion>();
      }
    }});
  }
}

// ---- show and hide ---------------------------------------------------------------------------

// The touch controls go while the pause panel is up and come back with the game.
void PauseHidesControls(const MissionEventsWiring& w) {
  // Both components sit on the pause panel and point at the same controls; unless dialogs, panel
  // and controls are all there, neither is added.
  if (!w.dialogs || !w.dialogs->pausedPanel || !w.dialogs->touchControls) return;
  w.dialogs->pausedPanel->AddComponent<gunsoff>()->toenable = w.dialogs->touchControls;
  w.dialogs->pausedPanel->AddComponent<ondisable>()->toenable = {w.dialogs->touchControls};
}

}  // namespace

void BuildMissionEvents(Scene& scene, const LevelSet& levels, const UiTexts& texts, const MissionEventsWiring& w) {
  const MissionEventsData& events = levels.events;
  Alarm(scene, events.Find(w.storedMode, w.levelIndex), texts, w);
  GameObject* frameTime = scene.CreateRoot("FrameTime");
  frameTime->AddComponent<fpsDisplay>();
  frameTime->SetActive(DeveloperOptions::showFrameTime);
  ParachuteDrop(scene, events, texts, w);
  // Goes through the events of the whole set, not just the played level's; those whose level
  // object is not in the scene are skipped.
  for (const LevelEventsData& e : events.levels) LevelEvents(scene, e, w);
  Radars(events, w.manager);
  PauseHidesControls(w);
}
