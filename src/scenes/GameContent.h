#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsConfig.h"
#include "frontend/ShopCatalog.h"
#include "kit/KitSettings.h"
#include "scenes/LevelContent.h"
#include "scenes/ReminderContent.h"
#include "sdk/ads/AdScenario.h"

class ContentNode;

// The screens' words, keyed by where they appear ("menu.play"). The loader insists on every key
// the builders use, so a missing text stops the game at start-up, not in the middle of a menu.
class UiTexts {
 public:
  // Throws std::logic_error for a key that is not on the list of known texts: that is a builder
  // bug, and every test that builds the scene finds it.
  const std::string& At(std::string_view key) const;
  void Put(std::string key, std::string text) { texts_[std::move(key)] = std::move(text); }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

// The main menu's cross-promotion icon: the game it shows, in turn, and where a tap leads.
struct CrossPromotion {
  std::string link;                   // opened in the browser
  std::vector<std::string> pictures;  // picture names (game/SpriteNames.h), at least one
  float seconds = 4;                  // per picture
};

// Everything the scenes are built from.
struct GameContent {
  std::string privacyPolicyUrl;  // opened by the consent panel's policy link
  std::string privacyLinkUrl;    // the settings' policy button; empty falls back to the above
  CrossPromotion crossPromotion;
  UiTexts texts;
  ShopCatalog shop;
  KitSettings kit;
  LevelSet levels;
  ReminderSettings reminders;
  AdsConfig ads;  // the ad manager's identifier records and its test switch
  ads::AdScenario adNetwork;  // the sandbox network's default behaviour ("network" of ads.json)
};

// Reads content/game.json, shop.json, kit.json, levels.json, reminders.json and ads.json from
// `folder`. Throws ContentError naming file,
// line and field of every mistake.
GameContent LoadGameContent(const std::filesystem::path& folder);

// The part read from game.json, for tests of that file alone.
void ReadGameFile(const ContentNode& root, GameContent& into);
