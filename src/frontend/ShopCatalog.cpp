/*
 * Builds the shop's weapon list from a content node and fills each weapon's bars from the kit
 * profile with the same key. Mistakes are reported on the node and reading goes on, so one pass
 * can report several and a faulty weapon still takes its place in the list.
 */
#include "frontend/ShopCatalog.h"

#include <algorithm>
#include <set>

#include "engine/content/ContentNode.h"
#include "game/StoredKeys.h"
#include "frontend/WeaponBars.h"
#include "kit/KitSettings.h"

ShopCatalog ReadShopCatalog(const ContentNode& root, const KitSettings& kit) {
  ShopCatalog out;
  out.usingText = root.String("usingText");
  out.lowCreditMessage = root.String("lowCreditMessage");
  std::set<std::string> seen;
  std::size_t i = 0;
  // At least one weapon, and no more than there are known keys, since each key may be listed once.
  for (const ContentNode w : root.Array("weapons", 1, StoredKeys::kWeaponKeys.size())) {
    ShopWeapon& weapon = out.weapons.emplace_back();
    weapon.key = w.String("key");
    bool keyUsable = false;  // a key the saved game knows, listed once: it must have a profile
    if (w.Has("key") && !weapon.key.empty()) {
      const bool known = std::find(StoredKeys::kWeaponKeys.begin(), StoredKeys::kWeaponKeys.end(),
                                   weapon.key) != StoredKeys::kWeaponKeys.end();
      if (!known) w.Report("key", "\"" + weapon.key + "\" is not a weapon key of the saved game");
      else if (!seen.insert(weapon.key).second) w.Report("key", "\"" + weapon.key + "\" is listed twice");
      else keyUsable = true;
    }
    weapon.name = w.String("name");
    weapon.stripPosition = w.Float("stripPosition", 0.f, 1.f);
    weapon.weaponIndex = w.Int("weaponIndex", 0, 99);
    // Price fields are read only from the second weapon on; the first keeps price 0 and empty
    // texts.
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
    if (w.Has("specs")) w.Report("specs", "the bars come from the weapon's profile in content/kit.json; remove it");
    // Looked up even for a rejected key, but a missing profile is reported only for a usable one,
    // so an unknown key gets no second complaint. Without a profile the bars stay 0.
    if (auto profile = kit.weapons.find(weapon.key); profile != kit.weapons.end()) {
      const WeaponBars bars = BarsFor(profile->second);
      weapon.damage = bars.damage;
      weapon.range = bars.range;
      weapon.fireRate = bars.fireRate;
      weapon.accuracy = bars.accuracy;
    } else if (keyUsable) {
      w.Report("key", "\"" + weapon.key + "\" has no weapon profile in content/kit.json");
    }
    ++i;
  }
  return out;
}
