#include <gtest/gtest.h>

#include <memory>
#include <cstddef>
#include <string>

#include "MissionScene.h"
#include "engine/core/MeshShape.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiLayout.h"
#include "frontend/WeaponSlection.h"
#include "scenes/WeaponStand.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The shop scene of the shipped content, worked with the mouse as a player works it: a quick click
// is pressed and let go between two frames.
class ShopStripTest : public ::testing::Test {
 protected:
  ShopStripTest() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    RegisterScenes(engine, std::make_shared<const GameContent>(Content()));
    engine.Boot(engine.SceneIndex("WeaponSlection"));
    Frames(2);
    shop = engine.FindAny("Canvas")->GetComponent<WeaponSlection>();
  }
  ~ShopStripTest() override { PlayerPrefs::Use(nullptr); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  UiRect Drawn(const std::string& name) {
    mouse.Refresh();
    for (const UiItem& item : mouse.items())
      if (item.object->name == name) return item.rect;
    ADD_FAILURE() << name << " is not drawn";
    return {};
  }
  void Click(const std::string& name) {
    const UiRect r = Drawn(name);
    const Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};
    mouse.Move(middle);
    mouse.Press(middle);
    mouse.Release(middle);
  }
  // The thumbnail the strip shows enlarged.
  int Enlarged() const {
    const auto& thumbs = engine.FindAny("StripContent")->children();
    int best = 0;
    for (std::size_t i = 1; i < thumbs.size(); ++i)
      if (thumbs[i]->transform().localScale.x > thumbs[best]->transform().localScale.x) best = static_cast<int>(i);
    return best;
  }
  const MeshShape& Model(const std::string& key) const {
    return *engine.FindAny(key + "Model")->GetComponent<MeshShape>();
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
  PointerEvents mouse{engine};
  WeaponSlection* shop = nullptr;
};

TEST_F(ShopStripTest, AfterEachClickTheEnlargedThumbnailIsTheWeaponShown) {
  struct Step {
    const char* button;
    int shown;
  };
  const Step steps[] = {
      {"NextButton", 1},  {"NextButton", 2}, {"NextButton", 3},  // 0.12 and 0.25: off their thumbnails' points
      {"NextButton", 4},  {"NextButton", 5}, {"NextButton", 6},  {"NextButton", 7},
      {"NextButton", 8},  {"NextButton", 9}, {"NextButton", 10},
      {"NextButton", 10},  // the last stays
      {"PreviousButton", 9}, {"PreviousButton", 8},
  };
  ASSERT_NE(shop, nullptr);
  for (const Step& s : steps) {
    Click(s.button);
    Frames(90);  // the strip eases a tenth of the way a frame
    EXPECT_EQ(shop->index, s.shown) << s.button << " to " << s.shown;
    EXPECT_EQ(Enlarged(), s.shown) << s.button << " to " << s.shown;
  }
}

// A locked weapon still shows turning on its stand, darkened; the lock badge sits in a corner of
// the weapon panel, clear of it.
TEST_F(ShopStripTest, ALockedWeaponIsDarkenedAndItsLockBadgeStaysClearOfTheStand) {
  EXPECT_EQ(Model("PistolM1911").color, Color::white()) << "owned";
  Click("NextButton");
  Frames(2);
  ASSERT_TRUE(shop->WeaponLock->activeInHierarchy());
  EXPECT_EQ(Model("Deagle").color, kLockedGun);
  const UiRect badge = Drawn("WeaponLock");
  // The turning rifles reach about 300 design pixels each side of the stand and 120 up and down.
  const UiRect stand{kStandOnCanvas.x - 300, kStandOnCanvas.y - 120, 600, 240};
  const bool apart = badge.x + badge.width <= stand.x || stand.x + stand.width <= badge.x ||
                     badge.y + badge.height <= stand.y || stand.y + stand.height <= badge.y;
  EXPECT_TRUE(apart) << "badge at " << badge.x << ", " << badge.y;

  PlayerPrefs::SetInt(StoredKeys::Deagle, 1);  // bought
  Click("PreviousButton");
  Click("NextButton");
  Frames(2);
  EXPECT_FALSE(shop->WeaponLock->activeInHierarchy());
  EXPECT_EQ(Model("Deagle").color, Color::white());
}

}  // namespace
