#include <gtest/gtest.h>

#include <string_view>

#include "app/render/ModelParts.h"
#include "app/render/Models.h"
#include "game/StoredKeys.h"
#include "scenes/WeaponStand.h"

namespace {

// Every weapon on the shop's stand turns just above its disc, on the post: none dips into the
// disc, none hangs a hand's breadth over it. Turning about the upright keeps a weapon's depth
// below its middle.
TEST(ShopStandTest, EveryWeaponRestsJustAboveTheDisc) {
  for (std::string_view key : StoredKeys::kWeaponKeys) {
    const std::vector<Primitive>* model = FindModel(key);
    ASSERT_NE(model, nullptr) << key;
    const float bottom = BoundsOf(*model).min.y * DisplayScale(key);
    EXPECT_GE(bottom, kPlinthTop) << key;
    EXPECT_LT(bottom - kPlinthTop, 0.15f) << key;
  }
}

}  // namespace
