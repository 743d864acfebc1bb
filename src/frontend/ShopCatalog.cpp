#include "frontend/ShopCatalog.h"

#include <algorithm>
#include <set>

#include "engine/content/ContentNode.h"
#include "frontend/StoredKeys.h"

ShopCatalog ReadShopCatalog(const ContentNode& root) {
  ShopCatalog out;
  out.usingText = root.String("usingText");
  out.lowCreditMessage = root.String("lowCreditMessage");
  std::set<std::string> seen;
  std::size_t i = 0;
  for (const ContentNode w : root.Array("weapons", 1, StoredKeys::kWeaponKeys.size())) {
    ShopWeapon& weapon = out.weapons.emplace_back();
    weapon.key = w.String("key");
    if (w.Has("key") && !weapon.key.empty()) {
      const bool known = std::find(StoredKeys::kWeaponKeys.begin(), StoredKeys::kWeaponKeys.end(),
                                   weapon.key) != StoredKeys::kWeaponKeys.end();
      if (!known) w.Report("key", "\"" + weapon.key + "\" is not a weapon key of the saved game");
      else if (!seen.insert(weapon.key).second) w.Report("key", "\"" + weapon.key + "\" is listed twice");
    }
    weapon.name = w.String("name");
    weapon.stripPosition = w.Float("stripPosition", 0.f, 1.f);
    weapon.weaponIndex = w.Int("weaponIndex", 0, 99);
    if (i == 0) {
      // The shop always shows its first weapon as owned; a price there could never be paid.
      if (weapon.key != StoredKeys::PistolM1911 && w.Has("key"))
        w.Report("key", "the first weapon must be \"PistolM1911\", the one every player owns");
      if (w.Has("price")) w.Report("price", "the first weapon is always owned and has no price");
    } else {
      weapon.price = w.Int("price", 0);
      weapon.priceText = w.String("priceText");
      weapon.purchaseLog = w.String("purchaseLog");
    }
    const ContentNode specs = w.Object("specs");
    weapon.damage = specs.Int("damage", 0, 100);
    weapon.range = specs.Int("range", 0, 100);
    weapon.fireRate = specs.Int("fireRate", 0, 100);
    weapon.accuracy = specs.Int("accuracy", 0, 100);
    ++i;
  }
  return out;
}
