/*
 * Drops a cash pickup into a small running scene and follows it by stepping fixed frames. The
 * first test leaves it alone and samples its position while it hangs, falls and rests. The second
 * lets it land, then drives the player through the spot and back by setting the kit's input, and
 * reads the score, the pickup's lifetime and the log to see that it paid once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "MissionScene.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/KitInput.h"
#include "kit/KitPrefabs.h"
#include "kit/KitSettings.h"
#include "mission/CashPick.h"
#include "mission/GameDialogs.h"
#include "scenes/BuildList.h"
#include "scenes/CashPickup.h"

namespace {

// Flat ground, the kit's player and a mission dialog controller to pay into, running.
class CashPickupTest : public ::testing::Test {
 protected:
  CashPickupTest() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    KitSettings::Use(Content().kit);
    engine.AddScene("Field", [this](Scene& s) {
      GameObject* ground = s.CreateRoot("Ground");
      // The box is 1 high and centred at -0.5, so its top, the ground, is at y 0.
      ground->transform().localPosition = {0, -0.5f, 0};
      ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
      dialogs = s.CreateRoot("GameDialogs")->AddComponent<GameDialogs>();
      GameObject* root = s.CreateRoot("Player");
      // Shares x 1 with the spot where the pickup lands, so walking straight along +z meets it,
      // yet starts 9 m short of it.
      root->transform().localPosition = {1, 0, -8};
      rig = BuildPlayer(*root, KitSettings::Current());
    });
    engine.Boot();
    engine.Step(kFrame);
    dialogs->StartGame();  // the dialogs start the mission frozen behind the briefing
  }
  ~CashPickupTest() override { PlayerPrefs::Use(nullptr); }

  void Seconds(double s) {
    // Adding a half rounds to the nearest frame, so 0.95 s is 57 frames even if the product comes
    // out a hair below 57.
    for (int k = 0; k < static_cast<int>(s * 60 + 0.5); ++k) engine.Step(kFrame);
  }
  // Counts log lines equal to the whole text, not lines that merely contain it.
  static int Count(std::string_view line) {
    const std::vector<std::string> lines = Logging::Lines(0);
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  static constexpr double kFrame = 1.0 / 60;
  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
  GameDialogs* dialogs = nullptr;
  PlayerRig rig;
};

TEST_F(CashPickupTest, ItRisesOutOfTheBodyHangsThereAMomentAndSettlesOnTheGround) {
  GameObject* cash = Object::Instantiate(CashPickupPrefab(), {0, 0, 0}, Quaternion::identity());
  // Must hold before the children are indexed below.
  ASSERT_EQ(cash->children().size(), 3u);
  EXPECT_FALSE(cash->children()[CashPick::kEffectChild]->activeSelf());
  engine.Step(kFrame);
  EXPECT_EQ(cash->transform().position(), (Vector3{1, 5, 1}));
  // With the frame already stepped this makes 58 frames, just short of the full second.
  Seconds(0.95);
  EXPECT_EQ(cash->transform().position(), (Vector3{1, 5, 1})) << "shown where it came up for a second";
  // Another 33 frames bring the total to 91, about half a second after the hang ends.
  Seconds(0.55);
  const float halfway = cash->transform().position().y;
  EXPECT_GT(halfway, 2.5f) << "it drifts, it does not drop like a stone (1.2 m in half a second)";
  EXPECT_LT(halfway, 5.f);
  Seconds(3);
  const Vector3 rest = cash->transform().position();
  EXPECT_NEAR(rest.x, 1, 0.3f);
  EXPECT_NEAR(rest.z, 1, 0.3f);
  EXPECT_GT(rest.y, 0.f);
  EXPECT_LT(rest.y, 0.3f) << "on the ground";
  EXPECT_LT(cash->GetComponent<Rigidbody>()->velocity.magnitude(), 0.05f);
  EXPECT_FALSE(cash->GetComponent<CashPick>()->collected) << "nobody came near";
}

TEST_F(CashPickupTest, APlayerWalkingIntoAFallenPickupCollectsItOnce) {
  GameObject* cash = Object::Instantiate(CashPickupPrefab(), {0, 0, 0}, Quaternion::identity());
  // Tells whether the object still exists, which the raw pointer cannot once the pickup is
  // destroyed.
  Ref<GameObject> alive(cash);
  Seconds(3);  // fallen and lying at about (1, 0, 1)
  ASSERT_LT(cash->transform().position().y, 0.3f);
  GameObject* effect = cash->children()[CashPick::kEffectChild].get();

  // Straight ahead (+z) from (1, 0, -8): through it and on.
  rig.input->state.moveY = 1;
  bool shown = false;
  // Gives the player up to 360 frames to cover the 9 m and stops on the first frame the effect
  // shows.
  for (int k = 0; k < 60 * 6 && !shown; ++k) {
    engine.Step(kFrame);
    // The check on alive comes first because effect belongs to the pickup and dangles once that is
    // gone.
    shown = alive.get() && effect->activeSelf();
  }
  ASSERT_TRUE(shown) << "the player at " << rig.root->transform().position().z;
  EXPECT_EQ(dialogs->score, 200);
  Seconds(1);
  rig.input->state.moveY = -1;  // and back over the place
  Seconds(2);
  EXPECT_FALSE(alive.get());
  // An unchanged score after the second pass shows that the pickup did not pay again.
  EXPECT_EQ(dialogs->score, 200);
  EXPECT_EQ(Count("sound pick up coin"), 1);
}

}  // namespace
