/*
 * Assembles the weapon shop: a canvas whose WeaponSlection component receives the catalogue, the
 * widgets it works on and the presses of most buttons. The spec sheets, thumbnails and selection
 * markers are built by walking the catalogue in order, so one index means the same weapon in all
 * of these lists. `GlobalScripts::store` is read during the build and fixes the way out: a loading
 * screen for the main menu, or an ad break followed by a loading ring. The double-cash button is
 * made before its waiting cover, because the cover is handed to that button's component.
 */
#include "scenes/WeaponShopScene.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenScale.h"
#include "game/GlobalScripts.h"
#include "game/SpriteNames.h"
#include "frontend/RadialProgressBar.h"
#include "frontend/SwipeGuns.h"
#include "frontend/WeaponSlection.h"
#include "frontend/homeLoading.h"
#include "placements/Load_Reward.h"
#include "placements/new_AD_Call.h"
#include "scenes/GameContent.h"
#include "scenes/UiKit.h"
#include "scenes/WeaponStand.h"

using namespace UiKit;

namespace {

// Distance from one thumbnail's centre to the next. Thumbnails are 220 wide, which leaves a gap of
// 30; the content's width and the scroll padding are derived from it too.
constexpr float kThumbSpacing = 250.f;

// The weapon itself turns on the 3D stand behind the left panel, which only frames it; the
// details panel on the right is solid.
void WeaponDisplays(GameObject* canvas, WeaponSlection* shop, const ShopCatalog& catalog) {
  Panel(canvas, "WeaponModels", kStandOnCanvas, {1100, 500}, Palette::kClear);
  GameObject* specPanels = Panel(canvas, "WeaponSpecs", {1560, 475}, {560, 450}, Palette::kPanel);
  const std::size_t n = catalog.weapons.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ShopWeapon& w = catalog.weapons[i];
    // Every sheet covers the same panel, so only the first weapon's starts active.
    GameObject* spec = Cover(specPanels, w.key + "Spec", Palette::kPanel, i == 0);
    Label(spec, "Name", {280, 55}, {520, 80}, w.name, 44)->bold = true;
    // Each string is both the text on screen and the stem of the objects' names, so changing one
    // changes both.
    const std::pair<const char*, int> stats[] = {
        {"Damage", w.damage}, {"Range", w.range}, {"FireRate", w.fireRate}, {"Accuracy", w.accuracy}};
    // Rows fall at 150, 235, 320 and 405 in a panel 450 high; a fifth, at 490, would land outside
    // it.
    float y = 150;
    for (const auto& [stat, value] : stats) {
      Label(spec, std::string(stat) + "Label", {140, y}, {240, 50}, stat, 30, Palette::kMuted)->alignment =
          TextAnchor::MiddleLeft;
      Panel(spec, std::string(stat) + "Track", {400, y}, {260, 18}, Palette::kTrack);
      // Stats count out of 100, and the cast comes before the division: 65 gives 0.65, where
      // whole-number division would give 0. The fill has the track's exact centre and size, so the
      // uncovered part of the track shows what is missing.
      Fill(spec, stat, {400, y}, {260, 18}, Palette::kAccent, false, static_cast<float>(value) / 100.f);
      y += 85;
    }
    shop->specs.push_back(spec);
  }
}

void ThumbnailStrip(GameObject* canvas, WeaponSlection* shop, const ShopCatalog& catalog) {
  GameObject* strip = Pin(Panel(canvas, "GunStrip", {960, 885}, {1800, 170}, Palette::kTrack), Edge::Bottom);
  GameObject* content = strip->AddChild("StripContent");
  // The content is as wide as all its thumbnails and centred at half that width, which puts its
  // left edge at the strip's: 10 weapons give 2500, centred at 1250.
  const float width = kThumbSpacing * static_cast<float>(catalog.weapons.size());
  content->AddComponent<RectTransform>()->SetCentered({width / 2, 85}, {width, 170});
  auto* swipe = content->AddComponent<SwipeGuns>();
  for (std::size_t i = 0; i < catalog.weapons.size(); ++i) {
    const ShopWeapon& w = catalog.weapons[i];
    // The half step centres each thumbnail in its own slot: 125, 375, 625 and so on. The press
    // passes the weapon's index, cast to int because the argument's type must match the
    // operation's or the build throws.
    GameObject* thumb = ButtonTo(content, w.key + "Thumb", {kThumbSpacing * (i + 0.5f), 85}, {220, 140}, shop,
                                 "nextOrprevious_b", static_cast<int>(i));
    thumb->AddComponent<TweenScale>()->SetEnabled(false);
    Panel(thumb, "Picture", {110, 55}, {170, 70}, Palette::kMuted)->GetComponent<Image>()->sprite = SpriteNames::Gun(w.key);
    GameObject* marker = Panel(thumb, "Selector", {110, 133}, {200, 10}, Palette::kAccent, false);
    Label(thumb, "Text", {110, 112}, {210, 36}, w.name, 24);
    // The button and its marker are added together, keeping both lists in catalogue order.
    shop->gunsButtons.push_back(thumb);
    shop->selector.push_back(marker);
  }
  // Pinned to the same edge as the strip, so the two keep their distance of 120 on a taller
  // screen.
  GameObject* bar = Pin(Panel(canvas, "scrollerguns", {960, 1005}, {1800, 14}, Palette::kTrack), Edge::Bottom);
  shop->scrollerguns = bar->AddComponent<Scrollbar>();
  swipe->scrollbar = bar;
  // The strip scrolls so that at each thumbnail's snap value that thumbnail sits mid-view.
  auto* view = strip->AddComponent<ScrollRect>();
  // This scroll view and the SwipeGuns on the content are given the same scrollbar object, so its
  // value is what links them.
  view->content = content;
  view->horizontalScrollbar = bar;
  // Half the strip less half a slot: (1800 - 250) / 2 = 775. The first thumbnail's centre then
  // lies at 775 + 125 = 900, the middle of the strip. The 1800 must follow the strip's width.
  view->padding = (1800.f - kThumbSpacing) / 2;
  // One wheel step moves one weapon: 11 weapons have 10 gaps, so 0.1. The test also covers a
  // catalogue of one, which would divide by zero, and an empty one, where the unsigned subtraction
  // would wrap round.
  view->wheelStep = catalog.weapons.size() > 1 ? 1.f / static_cast<float>(catalog.weapons.size() - 1) : 1.f;
  view->Apply();
}

// The cash panel's coin reward: a tap asks for a rewarded video, which doubles the player's cash.
new_AD_Call* DoubleCashButton(GameObject* canvas, const UiTexts& t, float row) {
  GameObject* button = Pin(Panel(canvas, "DoubleCashButton", {550, row}, {400, 80}, Palette::kGold), Edge::TopLeft);
  auto* coins = button->AddComponent<new_AD_Call>();
  coins->Load_Rew = true;  // a video fetched as the shop opens, so the tap finds one
  button->AddComponent<Button>();
  // The operation is looked up by this exact name, so renaming it on the component without
  // changing it here throws when the shop is built.
  AlsoCall(button, coins, "Get_Coins_Zandu");
  Caption(button, t.At("shop.doubleCash"), 28, Palette::kBackdrop)->bold = true;
  return coins;
}

// While the coin video is sought, a cover over the whole shop says so, with the cash about to
// double on it.
void DoubleCashWait(GameObject* canvas, new_AD_Call& coins, const UiTexts& t) {
  GameObject* cover = Cover(canvas, "DoubleCashWait", Palette::kShade, false);
  GameObject* card = Panel(cover, "Card", {960, 540}, {900, 260}, Palette::kCard);
  Label(card, "Label", {450, 80}, {820, 60}, t.At("shop.doubling"), 36);
  Text* cash = Label(card, "Cash", {450, 170}, {820, 80}, "", 60, Palette::kGold);
  cash->bold = true;
  // Replaces the whole list, leaving this label as its single entry.
  coins.All_Coin = {cash};
  coins.Reward = cover;
}

// On the way into a mission (not when browsing from the menu), an ad break stands between the
// shop and the loading screen. Its words sit on the right, clear of the medium banner it shows.
GameObject* AdBreak(GameObject* canvas, GameObject* loading, const UiTexts& t) {
  GameObject* panel = Cover(canvas, "AdBreak", Palette::kBackdrop, false);
  auto* pause = panel->AddComponent<Load_Reward>();
  pause->This_P = panel;
  pause->Next_P = loading;
  // The words span 930 to 1830, while the medium banner's room ends at 810. Held by the right
  // edge, they move further from the banner as the screen gets wider.
  GameObject* words = Pin(Panel(panel, "Words", {1380, 480}, {900, 300}, Palette::kClear), Edge::Right);
  Label(words, "Title", {450, 100}, {880, 120}, t.At("break.title"), 84, Palette::kAccent)->bold = true;
  Label(words, "Hint", {450, 210}, {880, 60}, t.At("break.hint"), 36, Palette::kMuted);
  return panel;
}

// Builds one of two hidden loading screens, each driven by its own component, which is handed the
// widgets that show its progress.
void LoadingPanel(GameObject* canvas, WeaponSlection* shop, const UiTexts& t) {
  GameObject* loading = Cover(canvas, "Loading", Palette::kBackdrop, false);
  Label(loading, "Label", {960, 760}, {600, 60}, t.At("loading.label"), 36, Palette::kMuted);
  if (GlobalScripts::store) {
    auto* bar = loading->AddComponent<homeLoading>();
    bar->sceneName = "MainMenu";
    bar->time = 2;
    bar->loading = Bar(loading, "LoadingBar", {960, 840}, {1000, 36});
    bar->loadingpercent = Label(loading, "loadingpercent", {960, 900}, {300, 60}, "0%", 36);
  } else {
    auto* circle = loading->AddComponent<RadialProgressBar>();
    Panel(loading, "CircleTrack", {960, 540}, {320, 320}, Palette::kTrack)->GetComponent<Image>()->sprite = SpriteNames::Ring;
    // The radial fill starts at 0 directly over the track ring, with the percentage in the middle
    // of both.
    circle->image = Fill(loading, "LoadingCircle", {960, 540}, {320, 320}, Palette::kAccent, true);
    circle->loadingpercent = Label(loading, "loadingpercent", {960, 540}, {300, 80}, "0%", 48);
  }
  // The shop holds whichever panel comes first on the way out. Before a mission that is the ad
  // break, which holds the loading screen as its own next panel.
  shop->Loading = GlobalScripts::store ? loading : AdBreak(canvas, loading, t);
}

}  // namespace

void BuildWeaponShopScene(Scene& scene, const GameContent& content) {
  const UiTexts& t = content.texts;
  GameObject* canvas = Canvas(scene.CreateRoot("Canvas"));
  auto* shop = canvas->AddComponent<WeaponSlection>();
  canvas->AddComponent<AudioSource>();
  shop->buttonSound = AudioClipLibrary::Get("click");
  shop->catalog = content.shop;
  BuildWeaponStand(scene, *shop, content.shop);

  WeaponDisplays(canvas, shop, content.shop);
  // The top row sits below the small banner's strip, and over the stand's frame, which reaches
  // up to it.
  constexpr float kTopRow = kTopBannerStrip + 62;
  // The row's centre is 140 + 62 = 202, so the title, the tallest piece at 100, spans 152 to 252
  // and stays below the banner's strip.
  Text* title = Label(canvas, "Title", {960, kTopRow}, {500, 100}, t.At("shop.title"), 60);
  title->bold = true;
  Pin(&title->gameObject(), Edge::Top);
  // Read from the inside out: the button is made, pinned, tied to the back key and captioned. The
  // first three steps hand on the same object, which is what allows the nesting.
  Caption(OnBackKey(Pin(ButtonTo(canvas, "BackButton", {170, kTopRow}, {260, 80}, shop, "Back"), Edge::TopLeft)),
          t.At("shop.back"), 36);
  new_AD_Call* coins = DoubleCashButton(canvas, t, kTopRow);
  Pin(CashBadge(canvas, "ShopCash", {1720, kTopRow}, t.At("shop.cash")), Edge::TopRight);
  // Both arrows call one operation and differ only in the argument, 1 for previous and 0 for next.
  // Neither is pinned, so they stay with the weapon's frame at the screen's middle.
  Caption(ButtonTo(canvas, "PreviousButton", {230, 400}, {120, 120}, shop, "nextOrprevious", 1), t.At("shop.previous"), 26);
  Caption(ButtonTo(canvas, "NextButton", {1170, 400}, {120, 120}, shop, "nextOrprevious", 0), t.At("shop.next"), 26);

  shop->WeaponPriceImage = Panel(canvas, "WeaponPriceImage", {700, 595}, {320, 70}, Palette::kAccentDark, false);
  // A badge in the weapon panel's lower corner, clear of the turning gun, which darkens instead.
  shop->WeaponLock = Panel(canvas, "WeaponLock", {240, 590}, {90, 90}, Palette::kLocked, false);
  shop->WeaponLock->GetComponent<Image>()->sprite = SpriteNames::Lock;
  // A sibling of the price plate at the same place and size, not its child, so the text can show
  // while the plate is hidden, as it does at the start.
  shop->WeaponPrice = Label(canvas, "WeaponPrice", {700, 595}, {320, 70}, content.shop.usingText, 42, Palette::kGold);
  shop->Message = Label(canvas, "Message", {700, 700}, {1100, 60}, "", 36, Palette::kAccent);
  GameObject* select = ButtonTo(canvas, "SelectButton", {1560, 752}, {420, 80}, shop, "Select", {}, Palette::kAccent);
  Caption(select, t.At("shop.select"), 46)->bold = true;
  shop->SelectButton = select;
  // Buy lies exactly over select, so the shop opens with buy hidden; whatever switches them has to
  // hide one when it shows the other.
  GameObject* buy = ButtonTo(canvas, "BuyButton", {1560, 752}, {420, 80}, shop, "Buy", {}, Palette::kGold);
  Caption(buy, t.At("shop.buy"), 46, Palette::kBackdrop)->bold = true;
  buy->SetActive(false);
  shop->BuyButton = buy;

  ThumbnailStrip(canvas, shop, content.shop);
  LoadingPanel(canvas, shop, t);
  // Needs the component returned by `DoubleCashButton`, so it cannot be moved ahead of that call.
  DoubleCashWait(canvas, *coins, t);

  MenuMusic(scene);
}
