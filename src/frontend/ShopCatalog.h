#pragma once

#include <string>
#include <vector>

class ContentNode;
struct KitSettings;

// One weapon of the shop, in shop order. The first is the pistol, which is always owned and has
// no price.
struct ShopWeapon {
  std::string key;          // ownership key in the store
  std::string name;         // shown on the weapon's details panel
  int price = 0;            // cash of "LevelScore"
  std::string priceText;    // e.g. "$2000"
  float stripPosition = 0;  // where the thumbnail strip scrolls to, 0 to 1
  int weaponIndex = 0;      // the weapon's slot in the mission's weapon list
  std::string purchaseLog;  // log text of a purchase, followed by the stored flag
  // The details panel's bars, 0 to 100, worked out from the kit's profile of the same key.
  int damage = 0, range = 0, fireRate = 0, accuracy = 0;
};

struct ShopCatalog {
  std::vector<ShopWeapon> weapons;
  std::string usingText;         // price text of an owned weapon
  std::string lowCreditMessage;  // a purchase the cash does not cover
};

// Reads content/shop.json. Every weapon needs a profile of its key in the kit's tuning
// (content/kit.json), which gives its bars. Mistakes are recorded on the file the node belongs to.
ShopCatalog ReadShopCatalog(const ContentNode& root, const KitSettings& kit);
