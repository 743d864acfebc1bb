/*
 * Exercises the mission's small scene components, from cash pickups and the parachute drop to
 * timed removal and the frame-time label. The cash tests run in the full mission scene, because
 * the money has to reach the dialogs and the payout; the others use the lighter TriggerWorld or
 * call plain functions. Trigger tests move a tagged body into a volume, step the engine and then
 * read object states and the log. Tables that need an engine build a new world for each row, so
 * static values such as the stored mode or the volume are set up afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionFixture.h"
#include "TriggerWorld.h"
#include "engine/core/Animation.h"
#include "engine/core/Object.h"
#include "kit/KitAnimator.h"
#include "mission/CashPick.h"
#include "mission/CutScene.h"
#include "mission/DestroyObject.h"
#include "mission/DestroyObject_0.h"
#include "mission/EdgeClimbTriggerActivate.h"
#include "mission/GameController.h"
#include "mission/ObjectRotaion.h"
#include "mission/Parachuteclose.h"
#include "mission/Parashot.h"
#include "mission/fpsDisplay.h"
#include "mission/gunsoff.h"
#include "mission/ondisable.h"

namespace {

// Checks each axis separately, so a failure names the one that is off.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// ---- cash pickup --------------------------------------------------------------------------

// A pickup as the enemies drop it, in the small mission scene: its own sound, a trigger and
// three children, the last the effect.
struct Pickup {
  // Plain pointers that dangle once the pickup has removed itself; a test that waits for the
  // removal watches it through a Ref.
  GameObject* root = nullptr;
  CashPick* cash = nullptr;
  GameObject* effect = nullptr;
};

// Runs no frame, so the pickup is still at `at` on return; its first frame moves it by (1, 5, 1).
// Tests must aim the player at the moved position.
Pickup DropPickup(Vector3 at) {
  Pickup p;
  p.root = GameObject::Create("CashPickup");
  p.root->transform().SetPosition(at);
  p.root->AddComponent<AudioSource>();
  auto* box = p.root->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {1, 1, 1};
  p.cash = p.root->AddComponent<CashPick>();
  p.cash->coin = AudioClipLibrary::Get("pickup");
  p.root->AddChild("Note");
  p.root->AddChild("Glow");
  p.effect = p.root->AddChild("Effect");
  // Hidden at first, so seeing it later means that the pickup was collected.
  p.effect->SetActive(false);
  return p;
}

GameObject* PlayerBall(Vector3 at) {
  GameObject* g = GameObject::Create("PlayerBall");
  g->tag = "Player";
  g->transform().SetPosition(at);
  g->AddComponent<SphereCollider>()->radius = 0.4f;
  // Kinematic, so the ball stays where a test puts it instead of falling.
  g->AddComponent<Rigidbody>()->isKinematic = true;
  return g;
}

TEST_F(MissionTest, ACashPickupRisesOutOfTheBodyOnItsFirstFrame) {
  Play({});
  const Pickup p = DropPickup({10, 0, -4});
  ExpectNear(p.root->transform().position(), {10, 0, -4}, "placed");
  Frames(1);
  ExpectNear(p.root->transform().position(), {11, 5, -3}, "after its first frame");
  // Five more frames would add the offset again if it were applied on each frame.
  Frames(5);
  ExpectNear(p.root->transform().position(), {11, 5, -3}, "moved once only");
}

TEST_F(MissionTest, CollectingCashAddsItsValueShowsTheEffectAndRemovesThePickup) {
  Play({});
  dialogs->StartGame();
  const Pickup p = DropPickup({0, 0, 0});
  // Starts far away, so the pickup can rise before anything touches it.
  GameObject* player = PlayerBall({20, 0, 0});
  Frames(1);  // risen to (1, 5, 1)
  std::size_t logBefore = 0;
  // Called for the log's current end, which goes into logBefore; the later Lines(logBefore) then
  // returns just what collecting wrote.
  Logging::Lines(0, &logBefore);

  player->transform().SetPosition({1, 5, 1});
  Frames(1);
  EXPECT_TRUE(p.cash->collected);
  EXPECT_EQ(dialogs->score, 200);
  EXPECT_EQ(dialogs->pickedUpCash, 200);
  EXPECT_TRUE(Shown(p.effect));
  const std::vector<std::string> played = Played();
  EXPECT_NE(std::find(played.begin(), played.end(), "pickup"), played.end());
  const std::vector<std::string> lines = Logging::Lines(logBefore);
  const std::vector<std::string> expected = {"sound pick up coin", "a value before add200", "Score value before add0",
                                             "a value after add200", "Score value after add200"};
  // Compares the whole list, so an extra line or a changed order fails too. The values show the
  // 200 of the pickup being added to a score of 0.
  EXPECT_EQ(lines, expected);

  // Out and back in before it goes: no second payment.
  player->transform().SetPosition({20, 0, 0});
  Frames(1);
  player->transform().SetPosition({1, 5, 1});
  Frames(1);
  EXPECT_EQ(dialogs->score, 200);

  // Reads as null once the object is destroyed, where p.root would dangle.
  Ref<GameObject> alive(p.root);
  // Two frames have passed since the pickup was collected, so this reaches about 0.28 s and the
  // next wait about 0.35 s, either side of 0.3 s.
  GameSeconds(0.25);
  EXPECT_TRUE(alive.get()) << "the effect shows for 0.3 s";
  GameSeconds(0.06);
  EXPECT_FALSE(alive.get());
}

TEST_F(MissionTest, OnlyThePlayerCollectsCash) {
  Play({});
  dialogs->StartGame();
  const Pickup p = DropPickup({0, 0, 0});
  GameObject* enemy = PlayerBall({20, 0, 0});
  // The same ball with another tag, so nothing but the tag can make the difference.
  enemy->tag = "Enemy";
  Frames(1);
  enemy->transform().SetPosition({1, 5, 1});
  Frames(1);
  EXPECT_FALSE(p.cash->collected);
  EXPECT_EQ(dialogs->score, 0);
  EXPECT_FALSE(Shown(p.effect));
}

TEST_F(MissionTest, PickedUpCashReachesTheMissionsPayout) {
  // Written before Play, so the mission starts with 50 already stored.
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 50);
  Play({});
  dialogs->StartGame();
  DropPickup({0, 0, 0});
  GameObject* player = PlayerBall({20, 0, 0});
  Frames(1);
  player->transform().SetPosition({1, 5, 1});
  Frames(1);
  GlobalScripts::enemyKillcounter = 1;
  // Ends the mission directly: with no progress left to make, Progressed leads to the success
  // dialog without the planned kills.
  objectives->Progress = 0;
  objectives->Progressed();
  GameSeconds(5.1);  // the success statement, then the dialog
  ASSERT_TRUE(Shown(dialogs->successPanel));
  // 200 of the 300 is the cash, and the rest comes with one kill on the counter. The store then
  // holds the earlier 50 plus 300.
  EXPECT_EQ(dialogs->LevelScore->text, "300");
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LevelScore), 350);
}

// ---- parachute drop -----------------------------------------------------------------------

TEST(ParachuteDropTest, OnlyTwoLevelsStartWithTheHelicopter) {
  struct Case {
    int mode, level;
    bool drop;
  };
  const Case cases[] = {
      {1, 4, true},   {4, 12, true},
      {1, 3, false},  {1, 5, false},  {4, 11, false}, {4, 13, false},  // the neighbours
      {4, 4, false},  {1, 12, false},                                  // each mode's level of the other
      {2, 4, false},  {3, 4, false},  {2, 12, false}, {3, 12, false},
      {0, 4, false},  // no mode chosen
  };
  for (const Case& c : cases) {
    TriggerWorld w;
    // Mode and level are in place before the component is added, so it finds them whenever it
    // first reads them.
    PlayerPrefs::SetInt(StoredKeys::Mode, c.mode);
    GlobalScripts::CurrLevelIndex = c.level;
    GameObject* root = GameObject::Create("Drop");
    auto* drop = root->AddComponent<Parachuteclose>();
    drop->Helicopter = root->AddChild("Helicopter");
    drop->Message = root->AddChild("Message");
    // Both start hidden, so in the rows with a drop it must be the component that shows them, and
    // in the others they have to stay hidden.
    drop->Helicopter->SetActive(false);
    drop->Message->SetActive(false);
    w.Frames(1);
    const std::string row = "mode " + std::to_string(c.mode) + " level " + std::to_string(c.level);
    EXPECT_EQ(Parachuteclose::instance, drop) << row;
    EXPECT_EQ(drop->Helicopter->activeSelf(), c.drop) << row;
    EXPECT_EQ(drop->Message->activeSelf(), c.drop) << row;
  }
}

// Sets up the level where the drop happens, with two trigger volumes: the landing on the ground
// and the jump point 40 m up. The test gives the jump point no reference to the landing, yet the
// jump must change the landing's player, fall and message.
class ParachuteSequenceTest : public ::testing::Test, public TriggerWorld {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt(StoredKeys::Mode, 1);
    GlobalScripts::CurrLevelIndex = 4;
    GameObject* landing = GameObject::Create("Landing");
    Volume(landing, {0, 0, 0}, {6, 2, 6});
    drop = landing->AddComponent<Parachuteclose>();
    drop->Helicopter = Hidden("Helicopter");
    drop->Message = Hidden("Message");
    drop->player = Mover("Player", "Player", {50, 0, 50});
    // Waits inactive in the air until the jump activates it; its "close" tag sets it apart from
    // the bird, which the landing must ignore.
    drop->playerFall = Mover("PlayerFall", "close", {0, 30, 0});
    drop->playerFall->SetActive(false);
    drop->playerPos = GameObject::Create("playerPos");
    // Position and rotation differ from the defaults and from the player's start, so a match
    // proves they were copied from here.
    drop->playerPos->transform().SetPosition({2, 0.1f, -3});
    drop->playerPos->transform().SetRotation(Quaternion::Euler(0, 90, 0));

    GameObject* jump = GameObject::Create("JumpPoint");
    Volume(jump, {0, 40, 0}, {4, 4, 4});
    shot = jump->AddComponent<Parashot>();
    shot->parashoot = Hidden("Canopy");
    // Starts 30 m to the side at the height of the jump point, outside its volume, so entering it
    // is a step the test takes.
    mark = Mover("Detuction", "Detuction", {-30, 40, 0});
    Frames(1);
  }
  static GameObject* Hidden(const std::string& name) {
    GameObject* g = GameObject::Create(name);
    g->SetActive(false);
    return g;
  }

  Parachuteclose* drop = nullptr;
  Parashot* shot = nullptr;
  GameObject* mark = nullptr;
};

TEST_F(ParachuteSequenceTest, TheJumpSwapsThePlayerForTheFallAndTheLandingSwapsBack) {
  ASSERT_TRUE(drop->Helicopter->activeSelf());
  ASSERT_TRUE(drop->Message->activeSelf());

  // The mark entering the jump point is what starts the fall, not the player, who is still
  // standing at (50, 0, 50).
  StepTo(mark, {0, 40, 0});
  EXPECT_TRUE(drop->playerFall->activeSelf());
  EXPECT_FALSE(drop->Message->activeSelf());
  EXPECT_TRUE(shot->parashoot->activeSelf());
  EXPECT_FALSE(drop->player->activeSelf());
  EXPECT_TRUE(drop->Helicopter->activeSelf()) << "it flies on";
  EXPECT_TRUE(Logging::Contains("Parachute Opens"));
  EXPECT_FALSE(Logging::Contains("Helicopter and Parachute closed"));

  // Must come after the jump, since playerFall is inactive until then.
  StepTo(drop->playerFall, {0, 0.5f, 0});
  EXPECT_FALSE(drop->Helicopter->activeSelf());
  EXPECT_FALSE(drop->Message->activeSelf());
  EXPECT_TRUE(drop->player->activeSelf());
  EXPECT_FALSE(drop->playerFall->activeSelf());
  ExpectNear(drop->player->transform().position(), {2, 0.1f, -3}, "landed at playerPos");
  EXPECT_LT(Quaternion::Angle(drop->player->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.1f);
  EXPECT_TRUE(Logging::Contains("Helicopter and Parachute closed"));
}

TEST_F(ParachuteSequenceTest, OtherObjectsCrossingTheTriggersChangeNothing) {
  // Takes the path of the mark and then of the fall, but untagged, so both triggers see an entry
  // that they must ignore.
  GameObject* bird = Mover("Bird", "Untagged", {-30, 40, 0});
  Frames(1);
  StepTo(bird, {0, 40, 0});
  StepTo(bird, {0, 0.5f, 0});
  EXPECT_TRUE(drop->player->activeSelf());
  EXPECT_FALSE(drop->playerFall->activeSelf());
  EXPECT_TRUE(drop->Helicopter->activeSelf());
  EXPECT_FALSE(Logging::Contains("Parachute Opens"));
  EXPECT_FALSE(Logging::Contains("Helicopter and Parachute closed"));
}

// ---- alarm ----------------------------------------------------------------------------------

TEST(AlarmTest, TheStoredSoundSwitchSetsTheVolumeAsTheSceneIsCreated) {
  struct Case {
    const char* row;
    int stored;  // -1: never written
    float volume;
  };
  const Case cases[] = {
      {"muted", 0, 0.f}, {"full", 1, 1.f}, {"never written: untouched", -1, 0.5f}, {"not 1 counts as off", 2, 0.f},
  };
  for (const Case& c : cases) {
    TriggerWorld w;
    // The -1 row leaves the key unwritten, which is not the same as storing 0: the first keeps the
    // volume, the second mutes it.
    if (c.stored >= 0) PlayerPrefs::SetInt(StoredKeys::Volume, c.stored);
    // Neither 0 nor 1, so an untouched volume can be told from one that was set.
    AudioListener::volume = 0.5f;
    auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();
    // No frame has run, so the volume and the instance must be set while the component is being
    // added.
    EXPECT_EQ(AudioListener::volume, c.volume) << c.row;
    EXPECT_EQ(GameController::Instance, controller) << c.row;
  }
}

TEST(AlarmTest, TurningTheAlarmOffStopsItsSoundOnce) {
  TriggerWorld w;
  GameObject* g = GameObject::Create("GameController");
  auto* alarm = g->AddComponent<AudioSource>();
  alarm->clip = AudioClipLibrary::Get("alarm");
  // A looping clip does not end by itself, so silence afterwards is the work of TurnOffAlarm.
  alarm->loop = true;
  auto* controller = g->AddComponent<GameController>();
  controller->alarmAudioSource = alarm;
  controller->isAlarmedOn = true;
  alarm->Play();
  ASSERT_TRUE(alarm->isPlaying());

  controller->TurnOffAlarm();
  EXPECT_FALSE(controller->isAlarmedOn);
  EXPECT_FALSE(alarm->isPlaying());
  alarm->Play();  // something else sounds it again: a second press is not an alarm switch
  controller->TurnOffAlarm();
  EXPECT_TRUE(alarm->isPlaying());
  EXPECT_NE(controller->FindOperation("TurnOffAlarm"), nullptr) << "buttons bind to it";
}

// ---- jump cut-scene and edge climb ---------------------------------------------------------

TEST(CutSceneTest, OnlyTheJumpMarkStartsTheJump) {
  struct Case {
    const char* tag;
    bool jumps;
  };
  for (const Case& c : {Case{"Jump", true}, Case{"Player", false}, Case{"Untagged", false}}) {
    TriggerWorld w;
    GameObject* g = GameObject::Create("JumpTrigger");
    TriggerWorld::Volume(g, {0, 0, 0});
    auto* cut = g->AddComponent<CutScene>();
    cut->Anim = GameObject::Create("Rig")->AddComponent<KitAnimator>();
    GameObject* who = w.Mover("Who", c.tag, {10, 0, 0});
    w.Frames(1);
    w.StepTo(who, {0, 0, 0});
    // The entry is logged whatever the tag; the tag decides only whether the animation goes on to
    // its jump.
    EXPECT_TRUE(Logging::Contains("Jump Trigger")) << c.tag;
    EXPECT_EQ(Logging::Contains("Anim Jump"), c.jumps) << c.tag;
    EXPECT_EQ(cut->Anim->GetBool("Jump"), c.jumps) << c.tag;
  }
}

TEST(EdgeClimbTest, AnyEntryArmsTheEdgeWhichThenNoticesWhoComes) {
  TriggerWorld w;
  GameObject* edge = GameObject::Create("Edge");
  // Set away from the climber's path, so the climber enters the arming volume and never the edge
  // itself.
  BoxCollider* edgeBox = TriggerWorld::Volume(edge, {0, 3, 10});
  edgeBox->SetEnabled(false);
  GameObject* arm = GameObject::Create("EdgeArm");
  TriggerWorld::Volume(arm, {0, 0, 0});
  arm->AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate = edgeBox;
  // Untagged on purpose: the arming trigger does not ask who comes in.
  GameObject* who = w.Mover("Climber", "Untagged", {0, 0, -10});
  w.Frames(1);
  EXPECT_FALSE(edgeBox->enabled());
  w.StepTo(who, {0, 0, 0});
  EXPECT_TRUE(edgeBox->enabled());
  EXPECT_TRUE(edgeBox->isActiveAndEnabled());
}

// ---- timed removal --------------------------------------------------------------------------

TEST(TimedRemovalTest, DeadAnimalsGoAfterTheirTimeWithTheirDyingClipSlowed) {
  struct Case {
    const char* row;
    bool deer;             // DestroyObject, else DestroyObject_0
    bool animated;
    float seconds;
    const char* state;
    float speed;
  };
  const Case cases[] = {
      {"deer", true, true, 5, "deer_died", 0.6f},
      {"deer without a player", true, false, 5, "", 0},
      {"other animal", false, true, 6, "died", 0.3f},
      {"other animal without a player", false, false, 6, "", 0},
  };
  for (const Case& c : cases) {
    TriggerWorld w;
    GameObject* g = GameObject::Create("Animal");
    Animation* anim = nullptr;
    if (c.animated) {
      anim = g->AddComponent<Animation>();
      // A second state that must keep its normal speed, which shows that just the dying clip is
      // slowed.
      anim->AddState("walk");
      anim->AddState(c.state);
    }
    // The deer's speed is given here, while the other component is left at its own default, which
    // the table expects to be 0.3.
    if (c.deer)
      g->AddComponent<DestroyObject>()->animationSpeed = 0.6f;
    else
      g->AddComponent<DestroyObject_0>();
    Ref<GameObject> alive(g);
    w.Frames(1);
    if (anim) {
      EXPECT_FLOAT_EQ(anim->State(c.state)->speed, c.speed) << c.row;
      EXPECT_FLOAT_EQ(anim->State("walk")->speed, 1.f) << c.row;
    }
    // One frame has already run, so a 5 s row is checked at about 4.92 s and again at about 5.02
    // s.
    w.GameSeconds(c.seconds - 0.1);
    EXPECT_TRUE(alive.get()) << c.row;
    w.GameSeconds(0.1);
    EXPECT_FALSE(alive.get()) << c.row;
  }
}

TEST(TimedRemovalTest, AFrozenGameKeepsTheBody) {
  TriggerWorld w;
  GameObject* g = GameObject::Create("Deer");
  g->AddComponent<DestroyObject>();
  Ref<GameObject> alive(g);
  w.Frames(1);
  Time::timeScale = 0;
  // 600 frames are ten seconds of real time, twice what a deer's removal takes in a running game.
  w.Frames(600);
  EXPECT_TRUE(alive.get());
}

// ---- turning decoration ---------------------------------------------------------------------

TEST(ObjectRotaionTest, TurnsFiftyDegreesASecondOfGameTimeAboutItsOwnUp) {
  struct Case {
    float scale, degrees;
  };
  for (const Case& c : {Case{1, 50}, Case{0.5f, 25}, Case{0, 0}}) {
    TriggerWorld w;
    GameObject* g = GameObject::Create("Windmill");
    // The tilt sets the object's own up axis apart from the world's, so a turn about the wrong
    // axis would show in the check on `up`.
    const Quaternion tilt = Quaternion::Euler(20, 0, 0);
    g->transform().localRotation = tilt;
    g->AddComponent<ObjectRotaion>();
    w.Frames(1);  // started; this frame turned it already
    const Quaternion before = g->transform().localRotation;
    Time::timeScale = c.scale;
    // Sixty frames are one real second: at scale 0.5 that is half a second of game time and 25
    // degrees.
    w.Frames(60);
    EXPECT_NEAR(Quaternion::Angle(before, g->transform().localRotation), c.degrees, 0.05f) << c.scale;
    const Vector3 up = g->transform().localRotation * Vector3::up();
    const Vector3 tiltedUp = tilt * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(up, tiltedUp), 1.f, 1e-4f) << "turns about its own vertical axis";
  }
}

// ---- show and hide --------------------------------------------------------------------------

TEST(ShowHideTest, GunsoffHidesItsObjectWheneverItIsShown) {
  TriggerWorld w;
  GameObject* guns = GameObject::Create("Guns");
  GameObject* panel = GameObject::Create("Panel");
  // Hidden before the component is added, so adding it does not yet hide the guns.
  panel->SetActive(false);
  // Despite its name, this is the object that gets hidden when the panel is shown.
  panel->AddComponent<gunsoff>()->toenable = guns;
  EXPECT_TRUE(guns->activeSelf());
  panel->SetActive(true);
  EXPECT_FALSE(guns->activeSelf());
  panel->SetActive(false);
  guns->SetActive(true);
  EXPECT_TRUE(guns->activeSelf()) << "hiding the panel shows nothing";
  panel->SetActive(true);
  EXPECT_FALSE(guns->activeSelf());
}

TEST(ShowHideTest, OndisableShowsItsObjectsWheneverItIsHidden) {
  TriggerWorld w;
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->SetActive(false);
  b->SetActive(false);
  GameObject* panel = GameObject::Create("Panel");
  // The panel is active here, and adding the component changes nothing yet.
  panel->AddComponent<ondisable>()->toenable = {a, b};
  EXPECT_FALSE(a->activeSelf());
  // No frame is run, so the objects must appear within SetActive itself.
  panel->SetActive(false);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  a->SetActive(false);
  panel->SetActive(true);
  EXPECT_FALSE(a->activeSelf()) << "showing the panel hides nothing";
  panel->SetActive(false);
  EXPECT_TRUE(a->activeSelf());
}

// ---- frame-time overlay ---------------------------------------------------------------------

TEST(FpsDisplayTest, TheLabelIsSizedFromTheScreensHeight) {
  struct Case {
    int width, height, font, labelHeight;
  };
  const Case cases[] = {
      {1920, 1080, 108, 21},
      {1280, 720, 72, 14},
      {2400, 1080, 108, 21},
      {800, 449, 44, 8},  // whole-number division drops the rest
  };
  // The expected font is a tenth of the height and the label two hundredths, both cut to whole
  // numbers: 449 gives 44, and 898 / 100 gives 8. Width affects just the label's width, as the two
  // rows with height 1080 show.
  for (const Case& c : cases) {
    const GUIRect r = fpsDisplay::LabelRect(c.width, c.height);
    EXPECT_EQ(r.x, 0) << c.height;
    EXPECT_EQ(r.y, 0) << c.height;
    EXPECT_EQ(r.width, c.width) << c.height;
    EXPECT_EQ(r.height, c.labelHeight) << c.height;
    EXPECT_EQ(fpsDisplay::FontSize(c.height), c.font) << c.height;
  }
}

TEST(FpsDisplayTest, TheTextShowsMillisecondsToOneDecimalAndWholeFramesPerSecond) {
  // A sixtieth of a second is 16.67 ms, rounded up to 16.7; in the last row 30.03 frames become
  // 30.
  EXPECT_EQ(fpsDisplay::Format(1.f / 60), "16.7 ms (60 fps)");
  EXPECT_EQ(fpsDisplay::Format(0.05f), "50.0 ms (20 fps)");
  EXPECT_EQ(fpsDisplay::Format(0.0333f), "33.3 ms (30 fps)");
}

TEST(FpsDisplayTest, ItDrawsOneWhiteLabelEachFrameFromTheSmoothedRealFrameTime) {
  TriggerWorld w;
  Screen::width = 1920;
  Screen::height = 1080;
  auto* fps = GameObject::Create("FPS")->AddComponent<fpsDisplay>();
  Time::timeScale = 0;  // a frozen game still has frames
  w.Frames(1, 0.01);    // its first frame: a tenth of the way from 0
  EXPECT_FLOAT_EQ(fps->deltaTime, 0.001f);
  w.Frames(1, 0.02);
  // Each frame closes a tenth of the gap to the new frame time: 0.001 + 0.019 * 0.1 = 0.0029.
  EXPECT_FLOAT_EQ(fps->deltaTime, 0.001f + (0.02f - 0.001f) * 0.1f);
  // After 200 frames 0.9 to the power of 200 of the gap is left, less than a billionth, so the
  // value has settled.
  w.Frames(200, 0.02);
  EXPECT_NEAR(fps->deltaTime, 0.02f, 1e-5f);
  // Still one label after some 200 frames, so labels do not pile up.
  ASSERT_EQ(GUI::Labels().size(), 1u);
  const GUILabel& label = GUI::Labels().front();
  EXPECT_EQ(label.text, "20.0 ms (50 fps)");
  EXPECT_EQ(label.style.fontSize, 108);
  EXPECT_EQ(label.rect.height, 21);
  EXPECT_EQ(label.rect.width, 1920);
  EXPECT_EQ(label.style.color, Color::white());

  fps->gameObject().SetActive(false);
  w.Frames(1);
  EXPECT_TRUE(GUI::Labels().empty()) << "a label lasts for its own frame";
}

}  // namespace
