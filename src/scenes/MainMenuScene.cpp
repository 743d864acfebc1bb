/*
 * Builds the main menu scene as a stack of panels on one canvas, all steered by a single MainMenu
 * component. Each builder creates its panel, stores it in the menu's fields and ties its buttons
 * to operations named by strings, so showing and hiding is left to the controllers at run time.
 * The level lists have a controller of their own, MissionOneSelection, which shares the menu's
 * sound and mode panel and so is built after them. Panels built later are drawn over earlier ones,
 * which puts the dialogs and the ad loading cover on top.
 */
#include "scenes/MainMenuScene.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenScale.h"
#include "frontend/AdLoading.h"
#include "game/ClickSound.h"
#include "frontend/MainLoadingSlider.h"
#include "frontend/MainMenu.h"
#include "frontend/MissionOneSelection.h"
#include "frontend/PP_URL.h"
#include "frontend/Setting.h"
#include "game/SpriteNames.h"
#include "placements/ADsIcon.h"
#include "placements/new_AD_Call.h"
#include "game/StoredKeys.h"
#include "scenes/GameContent.h"
#include "scenes/MenuBackdrop.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace {

// Buttons per level list: one more than each mode's levels, so the count a finished mode
// reaches still has a button.
constexpr int kLevelButtons[4] = {25, 10, 25, 45};

// The title and the mode panel stand over the menu's 3D backdrop, so neither paints the screen.
// Puts the small banner up whenever `panel` opens. It stays up from then on (nothing in the game
// takes it down for long), which is why the screens keep the top strip clear.
void SmallBannerOn(GameObject* panel) { panel->AddComponent<new_AD_Call>()->Bann = true; }

// The cross-promotion icon: our other game's pictures in turn, a tap opening its page.
void CrossPromotionIcon(GameObject* panel, const GameContent& content) {
  // Positions are centres, measured from the parent's corner. In this 240 by 240 icon the gold
  // strip at y 236, 8 high, fills the bottom edge from 232 to 240, and the caption at 280 hangs
  // below the icon.
  GameObject* icon = Pin(Panel(panel, "CrossPromoIcon", {250, 560}, {240, 240}, Palette::kPanel), Edge::Left);
  auto* promo = icon->AddComponent<ADsIcon>();
  promo->Link = content.crossPromotion.link;
  promo->Image = content.crossPromotion.pictures;
  promo->tiMe = content.crossPromotion.seconds;
  icon->AddComponent<Button>();
  // The operation is given as a string, so renaming it in ADsIcon without changing it here gets
  // past the compiler.
  AlsoCall(icon, promo, "Btn_myCall");
  Panel(icon, "Frame", {120, 236}, {240, 8}, Palette::kGold);
  Label(icon, "Caption", {120, 280}, {360, 50}, content.texts.At("menu.crossPromo"), 28, Palette::kGold)->bold = true;
}

// Returns the panel for the caller to store as the menu's mainMenu; the other panel builders store
// theirs in the menu themselves.
GameObject* TitlePanel(GameObject* canvas, MainMenu* menu, const GameContent& content) {
  const UiTexts& t = content.texts;
  GameObject* panel = Cover(canvas, "mainMenu", Palette::kClear);
  SmallBannerOn(panel);
  Label(panel, "Title", {960, 250}, {1400, 180}, t.At("menu.title"), 140, Palette::kAccent)->bold = true;
  struct Entry {
    const char* name;
    const char* op;
    const char* text;
  };
  // Name, operation and text key of each row. The operation must match a name that MainMenu
  // exposes, and the text key must be on the list in GameContent.cpp, or At throws while the scene
  // is being built.
  const Entry entries[] = {{"Play", "modePlay", "menu.play"},
                           {"StoreButton", "Store", "menu.store"},
                           {"TrainingButton", "Training", "menu.training"},
                           {"SettingsButton", "SettingButton", "menu.settings"},
                           {"ExitButton", "Exit", "menu.exit"}};
  float y = 430;
  for (const Entry& e : entries) {
    // Made a std::string so that the characters are compared; two char pointers would compare
    // addresses. The play row alone gets the accent colour, the larger caption and bold.
    const bool play = std::string(e.op) == "modePlay";
    GameObject* b = ButtonTo(panel, e.name, {960, y}, {520, 96}, menu, e.op, {},
                             play ? Palette::kAccent : Palette::kButton);
    Caption(b, t.At(e.text), play ? 48 : 40)->bold = play;
    // Rows are centred at 430, 548, 666, 784 and 902. With buttons 96 high that leaves a gap of
    // 22, and a sixth row would land at 1020, level with the corner buttons.
    y += 118;
  }
  Caption(Pin(ButtonTo(panel, "FeedbackButton", {160, 1010}, {240, 70}, menu, "FeedBack"), Edge::BottomLeft),
          t.At("menu.feedback"), 30);
  Caption(Pin(ButtonTo(panel, "MoreAppsButton", {1760, 1010}, {240, 70}, menu, "moreapps"), Edge::BottomRight),
          t.At("menu.moreApps"), 30);
  Pin(CashBadge(panel, "MenuCash", {1720, kTopBannerStrip + 62}, t.At("menu.cash")), Edge::TopRight);
  CrossPromotionIcon(panel, content);
  return panel;
}

// Two layers: modePanel holds the inner "modes" panel and the alerts. Launching hides only
// "modes", so modePanel itself stays active behind the level lists. LevelSelection looks the inner
// panel up by the name "modes", so the name must stay.
void ModePanel(GameObject* canvas, MainMenu* menu, const UiTexts& t) {
  GameObject* panel = Cover(canvas, "modePanel", Palette::kClear, false);
  menu->modePanel = panel;
  SmallBannerOn(panel);
  GameObject* modes = Cover(panel, "modes", Palette::kClear);
  Text* title = Label(modes, "Title", {960, kTopBannerStrip + 70}, {1100, 120}, t.At("modes.title"), 72);
  title->bold = true;
  Pin(&title->gameObject(), Edge::Top);
  Pin(CashBadge(modes, "ModesCash", {1720, kTopBannerStrip + 62}, t.At("menu.cash")), Edge::TopRight);
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    // Columns are centred at 300, 740, 1180 and 1620, 40 apart edge to edge. SelectMode receives
    // the index from 0, while names and text keys count from 1: the button "Mode1" sends 0.
    GameObject* b = ButtonTo(modes, "Mode" + n, {300.f + 440.f * i, 520}, {400, 520}, menu, "SelectMode", i);
    // Child 0 is the highlight and child 1 the lock: the menu reaches them by position.
    Panel(b, "Highlight", {200, 260}, {400, 520}, Palette::kAccentDark, false);
    // The fourth mode has no lock, so the child that follows its highlight is the name label. Code
    // that finds a lock by position has to leave that mode out.
    if (i < 3) Lock(b, {200, 200}, {120, 120});
    Label(b, "Name", {200, 440}, {380, 80}, t.At("modes.mode" + n), 40)->bold = true;
    // A rank badge, one chevron per mode, below the lock.
    Panel(b, "Badge", {200, 335}, {110, 100}, Palette::kGold)->GetComponent<Image>()->sprite = SpriteNames::Chevrons(i + 1);
    // Pushed in mode order, so the position in modeButtons equals the index that SelectMode
    // receives.
    menu->modeButtons.push_back(b);
  }
  // The launch button leads into level selection, a panel of this scene: the mode buttons make
  // way for the level lists, which the lists' back button swaps round again.
  GameObject* launch = Pin(Panel(modes, "LaunchMission", {1500, 930}, {520, 110}, Palette::kAccent, false),
                           Edge::BottomRight);
  // The listener keeps a Ref, not a bare pointer, so a click after the menu is gone finds null and
  // does nothing.
  Ref<MainMenu> menuRef(menu);
  launch->AddComponent<Button>()->onClick.AddListener([menuRef] {
    MainMenu* m = menuRef.get();
    // Looked up at the click, not captured: the selection component does not exist yet while this
    // panel is being built, since LevelSelection runs after ModePanel.
    MissionOneSelection* selection = MissionOneSelection::instance;
    if (!m || !selection) return;
    PlayClick(*m, m->buttonSound);
    m->lvlSelection->SetActive(true);
    selection->Levels->SetActive(true);
    selection->modes->SetActive(false);
  });
  Caption(launch, t.At("modes.launch"), 46)->bold = true;
  menu->LaunchMission = launch;
  Caption(OnBackKey(Pin(ButtonTo(modes, "ModeBack", {240, 960}, {300, 90}, menu, "modeBack"), Edge::BottomLeft)),
          t.At("modes.back"), 38);

  GameObject* alerts[3];
  // One alert for each mode that has a lock. The number is part of the operation's name, so the
  // first card's button calls "AlertOff1" and shows the text "alert.mode1".
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    GameObject* alert = Cover(panel, "AlertPanel" + n, Palette::kShade, false);
    GameObject* card = Panel(alert, "Card", {960, 540}, {1000, 420}, Palette::kCard);
    Label(card, "Message", {500, 150}, {900, 200}, t.At("alert.mode" + n), 38);
    Caption(OnBackKey(ButtonTo(card, "AlertClose" + n, {500, 340}, {320, 90}, menu, "AlertOff" + n, {}, Palette::kAccent)),
            t.At("alert.close"), 40);
    alerts[i] = alert;
  }
  // The menu keeps the alerts in three separate fields, not a list, so a fourth alert needs a new
  // field and a new AlertOff operation as well.
  menu->AlertPanel1 = alerts[0];
  menu->AlertPanel2 = alerts[1];
  menu->AlertPanel3 = alerts[2];
}

// Level buttons sit locked and silent; the controller opens them.
GameObject* LevelButton(GameObject* list, int mode, int index, Vector2 at, MissionOneSelection* selection) {
  // The mode counts from 1 and the index from 0, so the first button is named "Mode1Level0", sends
  // 0 to SelectLevel and reads "1". The operation is not told the mode.
  GameObject* b = ButtonTo(list, "Mode" + std::to_string(mode) + "Level" + std::to_string(index), at, {150, 120},
                           selection, "SelectLevel", index);
  b->GetComponent<Button>()->interactable = false;
  b->AddComponent<TweenScale>()->SetEnabled(false);
  Caption(b, std::to_string(index + 1), 44)->bold = true;
  Lock(b, {75, 60}, {150, 120});
  return b;
}

// Needs menu->modePanel and menu->buttonSound already set, because both are copied here; a later
// change to the menu's fields would not reach the selection.
void LevelSelection(GameObject* canvas, MainMenu* menu, const UiTexts& t) {
  // A veil, not a wall: the backdrop still shows round the lists.
  GameObject* panel = Cover(canvas, "lvlSelection", Palette::kShade, false);
  menu->lvlSelection = panel;
  auto* selection = panel->AddComponent<MissionOneSelection>();
  panel->AddComponent<AudioSource>();
  selection->buttonSound = menu->buttonSound;
  selection->modePanel = menu->modePanel;
  selection->modes = menu->modePanel->FindChild("modes");

  Text* title = Label(panel, "Title", {960, kTopBannerStrip + 60}, {1100, 100}, t.At("levels.title"), 64);
  title->bold = true;
  Pin(&title->gameObject(), Edge::Top);
  Pin(CashBadge(panel, "LevelsCash", {1720, kTopBannerStrip + 62}, t.At("menu.cash")), Edge::TopRight);
  GameObject* levels = Cover(panel, "Levels", Palette::kClear);
  selection->Levels = levels;
  // The selection has a separate list for each mode; this table of pointers lets one loop fill all
  // four.
  std::vector<GameObject*>* contents[4] = {&selection->levelsContent1, &selection->levelsContent2,
                                           &selection->levelsContent3, &selection->levelsContent4};
  for (int m = 0; m < 4; ++m) {
    // Below the title, which sits below the banner strip.
    GameObject* list = Panel(levels, "levelSelection" + std::to_string(m + 1), {960, 620}, {1740, 700},
                             Palette::kPanel, false);
    selection->levelSelections.push_back(list);
    for (int i = 0; i < kLevelButtons[m]; ++i) {
      // Nine to a row: index 13 is column 4, row 1, centred at (870, 215). The longest list, 45
      // levels, takes five rows; the last is centred at 620 and ends at 680, inside the 700 high
      // panel, so a sixth row would not fit.
      const int column = i % 9, row = i / 9;
      contents[m]->push_back(LevelButton(list, m + 1, i, {150.f + 180.f * column, 80.f + 135.f * row}, selection));
    }
  }
  Caption(OnBackKey(Pin(ButtonTo(panel, "LevelsBack", {240, 1020}, {300, 80}, selection, "modeBack"), Edge::BottomLeft)),
          t.At("levels.back"), 38);

  // Built last in this panel so that it covers the title, the lists and the back button when it is
  // shown.
  GameObject* loading = Cover(panel, "loading", Palette::kBackdrop, false);
  Label(loading, "Label", {960, 760}, {600, 60}, t.At("loading.label"), 36, Palette::kMuted);
  auto* bar = loading->AddComponent<MainLoadingSlider>();
  bar->loading = Bar(loading, "LoadingBar", {960, 840}, {1000, 36});
  bar->loadingpercent = Label(loading, "loadingpercent", {960, 900}, {300, 60}, "0%", 36);
  bar->sceneName = "WeaponSlection";
  bar->time = 2;
  selection->loading = loading;
}

// The card runs from 340 to 960, and the menu title's box ends at 340, so moving or enlarging
// either one makes them overlap.
void SettingsPanel(GameObject* canvas, MainMenu* menu, const GameContent& content) {
  const UiTexts& t = content.texts;
  GameObject* panel = Cover(canvas, "Setting", Palette::kShade, false);
  menu->Setting = panel;
  // Below the menu's title, which the dimmed screen leaves readable above the card.
  GameObject* card = Panel(panel, "SettingsCard", {960, 650}, {900, 620}, Palette::kCard);
  panel->AddComponent<::Setting>()->Set = card;
  Label(card, "Title", {450, 70}, {800, 90}, t.At("settings.title"), 56)->bold = true;

  Label(card, "SoundLabel", {300, 190}, {400, 70}, t.At("settings.sound"), 38);
  GameObject* sound = Panel(card, "SoundToggle", {640, 190}, {140, 70}, Palette::kAccent);
  auto* toggle = sound->AddComponent<Toggle>();
  toggle->SetIsOnWithoutNotify(true);  // the menu turns sound on whenever it opens
  // Shared by the two listeners below, each of which copies it and checks it before calling the
  // menu.
  Ref<MainMenu> menuRef(menu);
  toggle->onValueChanged.AddListener([menuRef](bool on) {
    if (MainMenu* m = menuRef.get()) m->Sound(on);
  });

  Label(card, "SensitivityLabel", {450, 290}, {800, 60}, t.At("settings.sensitivity"), 34);
  GameObject* sensitivity = Panel(card, "SensitivitySlider", {450, 360}, {700, 40}, Palette::kTrack);
  auto* slider = sensitivity->AddComponent<Slider>();
  // The stored value is set silently and before the listener is added, so building the panel does
  // not count as the player moving the slider. With nothing stored, the slider starts from the
  // unset value.
  slider->SetValueWithoutNotify(PlayerPrefs::GetFloat(StoredKeys::Sensitivity, StoredKeys::kSensitivityUnset));
  slider->onValueChanged.AddListener([menuRef](float v) {
    if (MainMenu* m = menuRef.get()) m->OnSensitivityValueChange(v);
  });

  GameObject* policy = Panel(card, "PrivacyPolicy", {450, 450}, {420, 60}, Palette::kCard);
  policy->AddComponent<Button>();
  auto* link = policy->AddComponent<PP_URL>();
  // Both addresses are handed over because the first may be empty, while the second is required by
  // the loader.
  link->URL = content.privacyLinkUrl;
  link->privacyPolicyUrl = content.privacyPolicyUrl;
  AlsoCall(policy, link, "Link_PP");
  Caption(policy, t.At("settings.policy"), 30, Palette::kGold);
  Caption(OnBackKey(ButtonTo(card, "SettingClose", {450, 550}, {320, 80}, menu, "SettingClose", {}, Palette::kAccent)),
          t.At("settings.close"), 38);
}

void ExitDialog(GameObject* canvas, MainMenu* menu, const UiTexts& t) {
  GameObject* dialog = Cover(canvas, "dialogexit", Palette::kShade, false);
  menu->dialogexit = dialog;
  GameObject* card = Panel(dialog, "Card", {960, 560}, {900, 400}, Palette::kCard);
  Label(card, "Question", {450, 120}, {800, 120}, t.At("exit.question"), 48)->bold = true;
  Caption(ButtonTo(card, "ButtonYes", {260, 300}, {300, 90}, menu, "ButtonYes", {}, Palette::kAccent), t.At("exit.yes"), 40);
  // The back key is tied to No, so pressing it at this question never counts as a yes.
  Caption(OnBackKey(ButtonTo(card, "ButtonNo", {640, 300}, {300, 90}, menu, "ButtonNo")), t.At("exit.no"), 40);
}

}  // namespace

// The click sound is set before the panels because LevelSelection copies it, and ModePanel comes
// before LevelSelection, which takes the mode panel and its "modes" child from the menu.
void BuildMainMenuScene(Scene& scene, const GameContent& content) {
  const UiTexts& t = content.texts;
  BuildMenuBackdrop(scene);
  GameObject* canvas = Canvas(scene.CreateRoot("Canvas"));
  auto* menu = canvas->AddComponent<MainMenu>();
  canvas->AddComponent<AudioSource>();
  menu->buttonSound = AudioClipLibrary::Get("click");

  menu->mainMenu = TitlePanel(canvas, menu, content);
  ModePanel(canvas, menu, t);
  LevelSelection(canvas, menu, t);
  SettingsPanel(canvas, menu, content);
  ExitDialog(canvas, menu, t);

  // Added to the canvas after the other panels, so its shade and card lie over whichever of them
  // is open.
  GameObject* adLoading = Cover(canvas, "AdLoading", Palette::kShade, false);
  GameObject* adCard = Panel(adLoading, "Card", {960, 560}, {760, 240}, Palette::kCard);
  Label(adCard, "Label", {380, 80}, {600, 70}, t.At("adLoading.label"), 40);
  adLoading->AddComponent<AdLoading>()->Loadingfill =
      Fill(adCard, "Loadingfill", {380, 160}, {600, 16}, Palette::kAccent, false);

  MenuMusic(scene);
}
