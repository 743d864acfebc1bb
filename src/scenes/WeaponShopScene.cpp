#include "scenes/WeaponShopScene.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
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
#include "scenes/GameContent.h"
#include "scenes/UiKit.h"
#include "scenes/WeaponStand.h"

using namespace UiKit;

namespace {

constexpr float kThumbSpacing = 250.f;

// The weapon itself turns on the 3D stand behind the left panel, which only frames it; the
// details panel on the right is solid.
void WeaponDisplays(GameObject* canvas, WeaponSlection* shop, const ShopCatalog& catalog) {
  Panel(canvas, "WeaponModels", kStandOnCanvas, {1100, 500}, Palette::kClear);
  GameObject* specPanels = Panel(canvas, "WeaponSpecs", {1560, 400}, {560, 500}, Palette::kPanel);
  const std::size_t n = catalog.weapons.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ShopWeapon& w = catalog.weapons[i];
    GameObject* spec = Cover(specPanels, w.key + "Spec", Palette::kPanel, i == 0);
    Label(spec, "Name", {280, 55}, {520, 80}, w.name, 44)->bold = true;
    const std::pair<const char*, int> stats[] = {
        {"Damage", w.damage}, {"Range", w.range}, {"FireRate", w.fireRate}, {"Accuracy", w.accuracy}};
    float y = 160;
    for (const auto& [stat, value] : stats) {
      Label(spec, std::string(stat) + "Label", {140, y}, {240, 50}, stat, 30, Palette::kMuted)->alignment =
          TextAnchor::MiddleLeft;
      Panel(spec, std::string(stat) + "Track", {400, y}, {260, 18}, Palette::kTrack);
      Fill(spec, stat, {400, y}, {260, 18}, Palette::kAccent, false, static_cast<float>(value) / 100.f);
      y += 85;
    }
    shop->specs.push_back(spec);
  }
}

void ThumbnailStrip(GameObject* canvas, WeaponSlection* shop, const ShopCatalog& catalog) {
  GameObject* strip = Pin(Panel(canvas, "GunStrip", {960, 870}, {1800, 200}, Palette::kTrack), Edge::Bottom);
  GameObject* content = strip->AddChild("StripContent");
  const float width = kThumbSpacing * static_cast<float>(catalog.weapons.size());
  content->AddComponent<RectTransform>()->SetCentered({width / 2, 100}, {width, 200});
  auto* swipe = content->AddComponent<SwipeGuns>();
  for (std::size_t i = 0; i < catalog.weapons.size(); ++i) {
    const ShopWeapon& w = catalog.weapons[i];
    GameObject* thumb = ButtonTo(content, w.key + "Thumb", {kThumbSpacing * (i + 0.5f), 100}, {220, 140}, shop,
                                 "nextOrprevious_b", static_cast<int>(i));
    thumb->AddComponent<TweenScale>()->SetEnabled(false);
    Panel(thumb, "Picture", {110, 55}, {170, 70}, Palette::kMuted)->GetComponent<Image>()->sprite = SpriteNames::Gun(w.key);
    GameObject* marker = Panel(thumb, "Selector", {110, 133}, {200, 10}, Palette::kAccent, false);
    Label(thumb, "Text", {110, 112}, {210, 36}, w.name, 24);
    shop->gunsButtons.push_back(thumb);
    shop->selector.push_back(marker);
  }
  GameObject* bar = Pin(Panel(canvas, "scrollerguns", {960, 1005}, {1800, 14}, Palette::kTrack), Edge::Bottom);
  shop->scrollerguns = bar->AddComponent<Scrollbar>();
  swipe->scrollbar = bar;
  // The strip scrolls so that at each thumbnail's snap value that thumbnail sits mid-view.
  auto* view = strip->AddComponent<ScrollRect>();
  view->content = content;
  view->horizontalScrollbar = bar;
  view->padding = (1800.f - kThumbSpacing) / 2;
  view->wheelStep = catalog.weapons.size() > 1 ? 1.f / static_cast<float>(catalog.weapons.size() - 1) : 1.f;
  view->Apply();
}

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
    circle->image = Fill(loading, "LoadingCircle", {960, 540}, {320, 320}, Palette::kAccent, true);
    circle->loadingpercent = Label(loading, "loadingpercent", {960, 540}, {300, 80}, "0%", 48);
  }
  shop->Loading = loading;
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

  Text* title = Label(canvas, "Title", {960, 70}, {800, 100}, t.At("shop.title"), 64);
  title->bold = true;
  Pin(&title->gameObject(), Edge::Top);
  Caption(OnBackKey(Pin(ButtonTo(canvas, "BackButton", {170, 70}, {260, 80}, shop, "Back"), Edge::TopLeft)),
          t.At("shop.back"), 36);
  Pin(CashBadge(canvas, "ShopCash", {1720, 70}, t.At("shop.cash")), Edge::TopRight);
  WeaponDisplays(canvas, shop, content.shop);
  Caption(ButtonTo(canvas, "PreviousButton", {230, 400}, {120, 120}, shop, "nextOrprevious", 1), t.At("shop.previous"), 26);
  Caption(ButtonTo(canvas, "NextButton", {1170, 400}, {120, 120}, shop, "nextOrprevious", 0), t.At("shop.next"), 26);

  shop->WeaponPriceImage = Panel(canvas, "WeaponPriceImage", {700, 595}, {320, 70}, Palette::kAccentDark, false);
  shop->WeaponLock = Panel(canvas, "WeaponLock", {700, 410}, {140, 140}, Palette::kLocked, false);
  shop->WeaponLock->GetComponent<Image>()->sprite = SpriteNames::Lock;
  shop->WeaponPrice = Label(canvas, "WeaponPrice", {700, 595}, {320, 70}, content.shop.usingText, 42, Palette::kGold);
  shop->Message = Label(canvas, "Message", {700, 700}, {1100, 60}, "", 36, Palette::kAccent);
  GameObject* select = ButtonTo(canvas, "SelectButton", {1560, 705}, {420, 90}, shop, "Select", {}, Palette::kAccent);
  Caption(select, t.At("shop.select"), 46)->bold = true;
  shop->SelectButton = select;
  GameObject* buy = ButtonTo(canvas, "BuyButton", {1560, 705}, {420, 90}, shop, "Buy", {}, Palette::kGold);
  Caption(buy, t.At("shop.buy"), 46, Palette::kBackdrop)->bold = true;
  buy->SetActive(false);
  shop->BuyButton = buy;

  ThumbnailStrip(canvas, shop, content.shop);
  LoadingPanel(canvas, shop, t);

  MenuMusic(scene);
}
