/*
 * Turns the JSON files of the content folder into one GameContent, the value the scene builders
 * draw on. LoadGameContent goes through the files in turn and hands game.json to ReadGameFile,
 * which copies fields out and reports mistakes on their nodes as it goes. The key list ties words
 * to screens from both sides: the loader asks the file for each key on it and reports keys that
 * are not, and UiTexts::At refuses a key the list lacks. The kit has to be loaded before the shop,
 * which reads from it.
 */
#include "scenes/GameContent.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/content/ContentFile.h"
#include "game/SpriteNames.h"
#include "sdk/Device.h"
#include "sdk/ads/AdScenario.h"

namespace {

// A new text needs its key here, the array's size raised and its words in game.json. The size is
// written out, so one key too many does not compile, while one too few leaves an empty key at the
// end, which ReadGameFile would then ask the file for.
constexpr std::array<std::string_view, 122> kTextKeys = {
    "intro.title",       "intro.tagline",     "consent.title",    "consent.body",      "consent.agree",
    "consent.policy",    "loading.label",     "menu.title",       "menu.play",         "menu.store",
    "menu.training",     "menu.settings",     "menu.exit",        "menu.feedback",     "menu.moreApps",
    "modes.title",       "modes.mode1",       "modes.mode2",      "modes.mode3",       "modes.mode4",
    "modes.launch",      "modes.back",        "alert.mode1",      "alert.mode2",       "alert.mode3",
    "alert.close",       "levels.title",      "levels.back",      "settings.title",    "settings.sound",
    "settings.sensitivity", "settings.policy", "settings.close",  "exit.question",     "exit.yes",
    "exit.no",           "shop.title",        "shop.buy",         "shop.select",       "shop.back",
    "shop.next",         "shop.previous",     "adLoading.label",
    "mission.briefing",  "mission.play",      "mission.time",     "mission.enemies",   "mission.headShot",
    "mission.extraTime", "mission.noVideo", "mission.accomplished", "pause.title",   "pause.resume",      "pause.restart",
    "pause.main",        "pause.sound",       "pause.sensitivity", "result.success",   "result.failure",
    "result.earned",     "result.total",      "result.kills",     "result.headShots",  "result.next",
    "result.restart",    "result.main",       "result.shop",       "result.killed",     "result.timeUp",
    "weapons.open",      "weapons.title",     "weapons.grenades", "weapons.hands",     "weapons.PistolM1911",
    "weapons.AK47",      "weapons.Snipper",   "weapons.ShotGun",  "weapons.M4",        "weapons.Deagle",
    "weapons.AK47_b",    "weapons.ShotGun_b", "weapons.Scar",     "weapons.M416",
    // The on-screen controls, the tutorial's help pages and the training ground.
    "controls.fire", "controls.aim", "controls.reload", "controls.jump",
    "controls.crouch", "controls.grenade", "tutorial.page0", "tutorial.page1", "tutorial.page2",
    "tutorial.page3", "tutorial.page4", "tutorial.page5", "tutorial.page6",
    "tutorial.page7", "training.title", "training.hint",
    "tutorial.touchPage0", "tutorial.touchPage1", "tutorial.touchPage2", "tutorial.touchPage3",
    "tutorial.touchPage4", "tutorial.touchPage5", "tutorial.touchPage6", "tutorial.touchPage7",
    "mission.parachute", "mission.alarmOff", "menu.cash", "shop.cash",
    // The ad placements' panels.
    "shop.doubleCash", "shop.doubling", "break.title", "break.hint", "menu.crossPromo",
    "result.levelCash", "result.videoCash", "result.tripleCash", "result.videoLoading",
    "result.noInternet", "result.videoFailed",
};

bool Known(std::string_view key) {
  return std::find(kTextKeys.begin(), kTextKeys.end(), key) != kTextKeys.end();
}

// An empty value passes, so an optional address can be left out; a field that must be filled needs
// its own check beside this one.
void RequireWebAddress(const ContentNode& root, std::string_view field, const std::string& value) {
  if (!value.empty() && !IsWebAddress(value)) root.Report(field, "must be an http or https address");
}

}  // namespace

// A key off the list throws even if Put stored a text under it. The map's transparent comparator
// lets find take the string_view without building a string. The reference lasts as long as this
// UiTexts, since map entries do not move when others are added.
const std::string& UiTexts::At(std::string_view key) const {
  if (!Known(key)) throw std::logic_error("the screens ask for an unknown text '" + std::string(key) + "'");
  auto it = texts_.find(key);
  if (it == texts_.end()) throw std::logic_error("the text '" + std::string(key) + "' was not loaded");
  return it->second;
}

void ReadGameFile(const ContentNode& root, GameContent& into) {
  into.privacyPolicyUrl = root.String("privacyPolicyUrl");
  // Has tells an empty field from an absent one, so an absent field is not also called empty.
  if (root.Has("privacyPolicyUrl") && into.privacyPolicyUrl.empty())
    root.Report("privacyPolicyUrl", "must not be empty");
  RequireWebAddress(root, "privacyPolicyUrl", into.privacyPolicyUrl);
  into.privacyLinkUrl = root.StringOr("privacyLinkUrl", "");
  RequireWebAddress(root, "privacyLinkUrl", into.privacyLinkUrl);
  const ContentNode promo = root.Object("crossPromotion");
  into.crossPromotion.link = promo.String("link");
  // Stricter than RequireWebAddress: a link that is present but empty gets no free pass here.
  if (promo.Has("link") && !IsWebAddress(into.crossPromotion.link))
    promo.Report("link", "must be an http or https address");
  const ContentNode pictures = promo.Array("pictures", 1);
  for (std::size_t i = 0; i < pictures.Size(); ++i) {
    const ContentNode picture = pictures.At(i);
    std::string name = picture.AsString();
    // Only a string is looked up as a picture name, so an entry of another type does not draw this
    // second message.
    if (picture.IsString() && SpriteNames::Read(name).kind == SpriteNames::Kind::None)
      picture.Report("is not a picture the screens can draw");
    into.crossPromotion.pictures.push_back(std::move(name));
  }
  // The fallback is the struct's own default, 4 seconds, so that number lives in one place; the
  // last two arguments bound what the file may give.
  into.crossPromotion.seconds = promo.FloatOr("seconds", into.crossPromotion.seconds, 0.5f, 3600.f);
  const ContentNode texts = root.Object("texts");
  for (std::string_view key : kTextKeys) into.texts.Put(std::string(key), texts.String(key));
  // The check the other way round. A misspelt "menu.paly" shows up twice: "menu.play" is missing
  // above, and "menu.paly" is unknown here.
  for (const std::string& key : texts.Keys())
    if (!Known(key)) texts.Report(key, "no screen shows a text of this name");
}

// Each file is loaded by a call that throws, so the first file with mistakes ends the load and the
// later ones are not read.
GameContent LoadGameContent(const std::filesystem::path& folder) {
  GameContent content;
  ContentFile::LoadOrThrow(folder / "game.json", "content/game.json",
                           [&](const ContentNode& root) { ReadGameFile(root, content); });
  content.kit = ContentFile::LoadOrThrow(folder / "kit.json", "content/kit.json", ReadKitSettings);
  // After the kit: each weapon of the shop takes its bars from the kit's profile of its key.
  content.shop = ContentFile::LoadOrThrow(folder / "shop.json", "content/shop.json",
                                          [&](const ContentNode& root) { return ReadShopCatalog(root, content.kit); });
  content.levels = LoadLevelSet(folder);
  content.reminders = LoadReminderSettings(folder);
  // One read of ads.json for both its parts: the manager's records and the sandbox's scenario.
  ContentFile::LoadOrThrow(folder / "ads.json", "content/ads.json", [&](const ContentNode& root) {
    content.ads = ReadAdsConfig(root);
    content.adNetwork = ads::ReadAdScenario(root.Object("network"));
  });
  return content;
}
