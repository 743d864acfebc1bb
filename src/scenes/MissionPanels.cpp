/*
 * Builds the mission's interface on one canvas, from the header and touch controls through
 * briefing and pause to the result cards and the loading cover. The builders create the objects
 * and store the ones the controllers work with in public fields of the dialogs, the level manager,
 * the objectives and the timer. Control comes back through buttons that name a controller method,
 * and in the pause panel through two listeners. The order of the build calls decides what lies on
 * top, and the weapon panel also needs the touch controls to exist. Those four controllers are
 * used without a null check, so they must be there first; only the weapons may be missing.
 */
#include "scenes/MissionPanels.h"

#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frontend/LvlLoading.h"
#include "game/SpriteNames.h"
#include "game/StoredKeys.h"
#include "kit/TouchLookPad.h"
#include "mission/AutoType.h"
#include "mission/GameDialogs.h"
#include "mission/LevelManger.h"
#include "mission/ObjectiveHandler.h"
#include "mission/TimeController.h"
#include "placements/Gameplay_MB.h"
#include "placements/GiveRewardvideoAd.h"
#include "placements/new_AD_Call.h"
#include "scenes/ControlButtons.h"
#include "scenes/DeathView.h"
#include "scenes/ExtraTimeOffer.h"
#include "scenes/GameContent.h"
#include "scenes/PlayerStatus.h"
#include "scenes/TutorialPanels.h"
#include "scenes/UiKit.h"
#include "scenes/WeaponPanel.h"

using namespace UiKit;

namespace {

constexpr Color kGood{0.30f, 0.66f, 0.32f, 1.f};

// A row of a result card: what it counts on the left, the number on the right.
Text* ResultRow(GameObject* card, const std::string& name, float y, const std::string& caption) {
  // Positions are centres within the card: the caption covers x 100 to 560 and the number 610 to
  // 910, which leaves a gap of 50. The number's object takes the plain name, the caption's the
  // same name with "Label" added, so the two stay distinct.
  Label(card, name + "Label", {330, y}, {460, 60}, caption, 36, Palette::kMuted)->alignment = TextAnchor::MiddleLeft;
  Text* value = Label(card, name, {760, y}, {300, 60}, "0", 42, Palette::kGold);
  value->alignment = TextAnchor::MiddleRight;
  value->bold = true;
  // The caller stores this pointer in the dialogs' field; until something writes to it the row
  // reads "0".
  return value;
}

// Three controllers share this strip: the dialogs hold the panel, the timer its clock and the
// level manager the enemy count. The pause button is a child of the canvas, not of the header, so
// switching the header off does not take the button with it.
void Header(GameObject* canvas, const MissionControllers& c, const UiTexts& t) {
  // Under the small banner's strip: the banner stays up through the mission.
  GameObject* header = Pin(Panel(canvas, "HeaderThingsCanvas", {960, kTopBannerStrip + 56}, {760, 104}, Palette::kHud),
                           Edge::Top);
  c.dialogs->HeaderThingsCanvas = header;
  Label(header, "TimeLabel", {130, 30}, {220, 36}, t.At("mission.time"), 24, Palette::kMuted);
  c.timer->timecounterText = Label(header, "timecounterText", {130, 70}, {220, 54}, "00:00", 44);
  c.timer->timecounterText->bold = true;
  Label(header, "EnemiesLabel", {560, 30}, {340, 36}, t.At("mission.enemies"), 24, Palette::kMuted);
  c.levels->texttarget = Label(header, "texttarget", {560, 70}, {340, 54}, "0 / 0", 44, Palette::kAccent);
  c.levels->texttarget->bold = true;
  // The handler is given as a string, so the compiler cannot catch a mismatch: renaming a dialogs
  // method means changing its name here too. The same goes for the other ButtonTo calls.
  c.dialogs->PauseBtn = Pin(ButtonTo(canvas, "PauseBtn", {1836, kTopBannerStrip + 56}, {120, 100}, c.dialogs, "OnTapPause"),
                            Edge::TopRight);
  Caption(OnBackKey(c.dialogs->PauseBtn), "II", 48)->bold = true;
}

// The on-screen controls' root; its look pad holds the look sensitivity. The stick, the pad and
// the control buttons show on a touch screen only (ControlButtons.h); the root also carries
// what a mouse player needs too, the weapon panel's button and the grenade count, and the
// tutorial's help pages. They sit at the edges, clear of the middle of the view.
void TouchControls(GameObject* canvas, const MissionControllers& c, const UiTexts& t) {
  GameObject* root = canvas->AddChild("TouchControls");
  // AddChild gives a plain object, so the root gets its own RectTransform, stretched over the
  // canvas to give the controls at the edges the whole screen to be placed in.
  root->AddComponent<RectTransform>()->Stretch();
  // Stored before the other builders run: the weapon panel is later built with this same root,
  // read back from the dialogs.
  c.dialogs->touchControls = root;
  c.dialogs->Sensitivity = &BuildLookPad(root, "LookPad")->gameObject();
  BuildTutorialPanels(root, t);
  BuildPlayerStatus(root);
}

// Short notices over the running mission, each handed to the controller that owns its event: the
// head shot and the success statement to the dialogs, the checkpoint line to the objectives, the
// time-up line to the timer.
void Messages(GameObject* canvas, const MissionControllers& c, const UiTexts& t) {
  GameObject* flash = Panel(canvas, "headShotAnim", {960, 420}, {520, 110}, Palette::kAccentDark, false);
  Caption(flash, t.At("mission.headShot"), 60, Palette::kGold)->bold = true;
  c.dialogs->headShotAnim = flash;

  GameObject* box = Panel(canvas, "CheckpointBox", {960, kTopBannerStrip + 170}, {1100, 84}, Palette::kHud, false);
  // Only the label is handed on, here and in the time-up banner; the box around it is kept in no
  // field. Both labels start empty.
  c.objectives->lastcheckpointtext = Label(box, "lastcheckpointtext", {550, 42}, {1060, 76}, "", 36, Palette::kGold);

  GameObject* banner = Panel(canvas, "TimeUpBanner", {960, 540}, {1100, 140}, Palette::kAccentDark, false);
  c.timer->TimeUptext = Label(banner, "TimeUptext", {550, 70}, {1060, 90}, "", 54);
  c.timer->TimeUptext->bold = true;

  GameObject* statement = Panel(canvas, "successStatement", {960, 540}, {1200, 180}, Palette::kHud, false);
  Caption(statement, t.At("mission.accomplished"), 72, kGood)->bold = true;
  statement->AddComponent<AutoType>();
  c.dialogs->successStatement = statement;
}

void Fade(GameObject* canvas, const MissionControllers& c) {
  GameObject* fade = Cover(canvas, "toFade", Palette::kClear, false);
  // The Image is kept rather than its object. This relies on Cover putting an Image on the object
  // it returns; on one without it the field would be null.
  c.objectives->toFade = fade->GetComponent<Image>();
}

void Briefing(GameObject* canvas, const MissionControllers& c, const UiTexts& t) {
  GameObject* panel = Cover(canvas, "missionPanel", Palette::kShade, false);
  c.dialogs->missionPanel = panel;
  // Freshens the banners every third briefing of the run.
  panel->AddComponent<Gameplay_MB>();
  GameObject* card = Panel(panel, "BriefingCard", {960, 540}, {1240, 660}, Palette::kCard);
  Label(card, "Title", {620, 70}, {1100, 90}, t.At("mission.briefing"), 56)->bold = true;
  Panel(card, "Rule", {620, 124}, {1100, 4}, Palette::kAccent);
  Text* text = Label(card, "missionText", {620, 320}, {1100, 330}, "", 40);
  text->alignment = TextAnchor::UpperLeft;
  // The briefing is split between two owners: the level manager gets the empty text, while the
  // dialogs get the panel and the play button that calls StartGame.
  c.levels->missionText = text;
  GameObject* play = ButtonTo(card, "PlayBtn", {620, 570}, {420, 100}, c.dialogs, "StartGame", {}, Palette::kAccent);
  Caption(play, t.At("mission.play"), 52)->bold = true;
  c.dialogs->PlayBtn = play;
}

void PausePanel(GameObject* canvas, const MissionControllers& c, const UiTexts& t) {
  GameObject* panel = Cover(canvas, "pausedPanel", Palette::kShade, false);
  c.dialogs->pausedPanel = panel;
  GameObject* card = Panel(panel, "PauseCard", {960, 540}, {900, 720}, Palette::kCard);
  Label(card, "Title", {450, 70}, {800, 90}, t.At("pause.title"), 56)->bold = true;
  Caption(OnBackKey(ButtonTo(card, "ResumeButton", {450, 190}, {500, 90}, c.dialogs, "OnTapResume", {},
                             Palette::kAccent)), t.At("pause.resume"), 42)->bold = true;
  Caption(ButtonTo(card, "PauseRestartButton", {450, 300}, {500, 90}, c.dialogs, "OnTapRestart"), t.At("pause.restart"), 40);
  Caption(ButtonTo(card, "PauseMainMenuButton", {450, 410}, {500, 90}, c.dialogs, "OnTapMain"), t.At("pause.main"), 40);

  Label(card, "SoundLabel", {300, 520}, {400, 60}, t.At("pause.sound"), 36);
  GameObject* sound = Panel(card, "SoundToggle", {640, 520}, {140, 64}, Palette::kAccent);
  auto* toggle = sound->AddComponent<Toggle>();
  // The stored setting is shown before the listener is added and without notifying, so building
  // the panel never calls Sound. Only a stored value of 1 shows as on.
  toggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt(StoredKeys::Volume) == 1);
  // The listeners outlive this function and may outlive the dialogs, so they hold a Ref and test
  // it at each call; once it yields null, a change of the toggle or slider does nothing.
  Ref<GameDialogs> dialogs(c.dialogs);
  toggle->onValueChanged.AddListener([dialogs](bool on) {
    if (GameDialogs* d = dialogs.get()) d->Sound(on);
  });
  Label(card, "SensitivityLabel", {450, 600}, {800, 50}, t.At("pause.sensitivity"), 30);
  GameObject* sensitivity = Panel(card, "SensitivitySlider", {450, 660}, {700, 36}, Palette::kTrack);
  auto* slider = sensitivity->AddComponent<Slider>();
  // Set quietly for the same reason as the toggle: opening the mission must not count as the
  // player moving the slider. With nothing stored, the slider is given kSensitivityUnset.
  slider->SetValueWithoutNotify(PlayerPrefs::GetFloat(StoredKeys::Sensitivity, StoredKeys::kSensitivityUnset));
  slider->onValueChanged.AddListener([dialogs](float v) {
    if (GameDialogs* d = dialogs.get()) d->OnSensitivityValueChange(v);
  });
}

// The result cards stand on the right, below the banner strip and clear of the medium banner
// their placement shows in the bottom-left corner.
constexpr Vector2 kResultCardSize{1000, 900};
// The centre is worked out from the edges: x is 1920 - 40 - 500 = 1380, so the card spans 880 to
// 1880 and keeps 40 from the right. Its top lies 10 below the banner strip. A new card size moves
// the centre with it, but the rows and buttons inside have fixed positions.
constexpr Vector2 kResultCardAt{1920 - 40 - kResultCardSize.x / 2, kTopBannerStrip + 10 + kResultCardSize.y / 2};
constexpr float kResultButtonsY = 830;

GameObject* ResultCard(GameObject* panel, const std::string& name) {
  return Pin(Panel(panel, name, kResultCardAt, kResultCardSize, Palette::kCard), Edge::Right);
}

// The ads a result dialog asks for as it opens: an interstitial over it, and the medium banner
// beside it until it closes.
void ResultAds(GameObject* panel) {
  auto* ads = panel->AddComponent<new_AD_Call>();
  ads->Inter = true;
  ads->MRec = true;
}

// The double-cash panel: what the level paid and the running total, and a video that pays three
// times the level's cash. Its cover counts down over the panel while a video is fetched.
void DoubleCashPanel(GameObject* card, float top, const UiTexts& t) {
  constexpr Vector2 size{920, 320};
  // `top` is the upper edge, while Panel takes a centre, hence the added half height of 160. With
  // 380 the block covers 380 to 700 on the card, with 280 it covers 280 to 600.
  GameObject* block = Panel(card, "DoubleCash", {500, top + size.y / 2}, size, Palette::kPanel);
  // Each result card gets its own component with its own set of fields, so the two cards share no
  // labels or buttons.
  auto* panel = block->AddComponent<GiveRewardvideoAd>();

  // Both boxes are 420 wide in a block of 920: centred at 235 and 685 they cover 25 to 445 and 475
  // to 895. The box and its value label are returned together because the component keeps both.
  const auto rewardBox = [&](const std::string& name, float x, const std::string& caption, Color color) {
    GameObject* box = Panel(block, name, {x, 95}, {420, 150}, Palette::kHud);
    Label(box, "Caption", {210, 35}, {400, 44}, caption, 28, Palette::kMuted);
    Text* value = Label(box, "Value", {210, 98}, {400, 70}, "0  Cash", 50, color);
    value->bold = true;
    return std::pair{box, value};
  };
  auto [level, levelCash] = rewardBox("LevelReward", 235, t.At("result.levelCash"), Palette::kGold);
  auto [video, videoCash] = rewardBox("NewReward", 685, t.At("result.videoCash"), kGood);
  panel->LevelReward = level;
  panel->currRewardText = levelCash;
  panel->NewReward = video;
  panel->NewRewardText = videoCash;
  panel->TotalCash = Label(block, "TotalCash", {460, 200}, {880, 44}, "0  TotalCash", 30, Palette::kMuted);

  GameObject* button = ButtonTo(block, "RewardButton", {460, 268}, {640, 76}, panel, "WatchRevardVideo", {},
                                Palette::kGold);
  Caption(button, t.At("result.tripleCash"), 34, Palette::kBackdrop)->bold = true;
  panel->RewardButton = button->GetComponent<Button>();

  // Created after the boxes and the button, so it is drawn over them and takes their touches.
  GameObject* cover = Cover(block, "LoadingPanel", Palette::kCard, false);
  panel->LoadingPanel = cover;
  GameObject* ring = Panel(cover, "loadCircle", {150, 160}, {170, 170}, Palette::kGold);
  ring->GetComponent<Image>()->sprite = SpriteNames::Ring;
  panel->loadCircle = ring;
  panel->LoadingCounterText = Label(cover, "LoadingCounterText", {150, 160}, {150, 100}, "8", 64, Palette::kGold);
  panel->LoadingCounterText->bold = true;
  const auto message = [&](const std::string& name, const std::string& key, bool shown) {
    Text* m = Label(cover, name, {580, 160}, {620, 200}, t.At(key), 36);
    // The three messages lie on the same spot, so only one may be active at a time or they
    // overlap; the loading message is the one that starts active.
    m->gameObject().SetActive(shown);
    return &m->gameObject();
  };
  panel->loadingVideoText = message("loadingVideoText", "result.videoLoading", true);
  panel->internetprob = message("internetprob", "result.noInternet", false);
  panel->videoLoadingFailed = message("videoLoadingFailed", "result.videoFailed", false);
}

// The buttons every result card ends with, named after their card; `next` adds the way on to the
// next level.
void ResultButtons(GameObject* card, const std::string& prefix, const MissionControllers& c, const UiTexts& t,
                   bool next) {
  const float y = kResultButtonsY;
  if (next)
    Caption(ButtonTo(card, "NextButton", {845, y}, {280, 96}, c.dialogs, "OnTapNext", {}, Palette::kAccent),
            t.At("result.next"), 44)->bold = true;
  // With a next button the three others move left and closer: centres 125, 355 and 585, ending at
  // 690, before the next button's left edge at 705. Without it they stand at 230, 500 and 770,
  // evenly about the card's middle.
  const float x0 = next ? 125 : 230;
  const float step = next ? 230 : 270;
  Caption(ButtonTo(card, prefix + "RestartButton", {x0, y}, {210, 96}, c.dialogs, "OnTapRestart", {},
                   next ? Palette::kButton : Palette::kAccent), t.At("result.restart"), 34);
  Caption(ButtonTo(card, prefix + "MainMenuButton", {x0 + step, y}, {210, 96}, c.dialogs, "OnTapMain"), t.At("result.main"), 34);
  Caption(ButtonTo(card, prefix + "ShopButton", {x0 + 2 * step, y}, {210, 96}, c.dialogs, "Weapons"), t.At("result.shop"), 34);
}

void SuccessPanel(GameObject* canvas, const MissionControllers& c, const UiTexts& t) {
  GameObject* panel = Cover(canvas, "successPanel", Palette::kShade, false);
  c.dialogs->successPanel = panel;
  ResultAds(panel);
  GameObject* card = ResultCard(panel, "SuccessCard");
  Label(card, "Title", {500, 60}, {900, 90}, t.At("result.success"), 60, kGood)->bold = true;
  c.dialogs->LevelScore = ResultRow(card, "LevelScore", 140, t.At("result.earned"));
  c.dialogs->TotalScore = ResultRow(card, "TotalScore", 200, t.At("result.total"));
  c.dialogs->enemyKills = ResultRow(card, "enemyKills", 260, t.At("result.kills"));
  c.dialogs->headShots = ResultRow(card, "headShots", 320, t.At("result.headShots"));
  // The last row ends at 350, so the block starting at 380 clears it, and its end at 700 clears
  // the buttons, which begin at 782. Another row would need these moved.
  DoubleCashPanel(card, 380, t);
  ResultButtons(card, "Success", c, t, true);
}

void FailurePanel(GameObject* canvas, const MissionControllers& c, const UiTexts& t) {
  GameObject* panel = Cover(canvas, "failedPanel", Palette::kShade, false);
  c.dialogs->failedPanel = panel;
  ResultAds(panel);
  GameObject* card = ResultCard(panel, "FailureCard");
  Label(card, "Title", {500, 60}, {900, 90}, t.At("result.failure"), 60, Palette::kAccent)->bold = true;
  // The component sits on the label's own object, so the GetComponent below finds the label just
  // made. It is given both wordings up front, and the text stays empty until one is written.
  auto* reason = Label(card, "failReason", {500, 118}, {900, 40}, "", 30, Palette::kText)->gameObject().AddComponent<FailureReason>();
  reason->text = reason->GetComponent<Text>();
  reason->killed = t.At("result.killed");
  reason->timeUp = t.At("result.timeUp");
  c.dialogs->enemyKillsf = ResultRow(card, "enemyKillsf", 175, t.At("result.kills"));
  c.dialogs->headShotsf = ResultRow(card, "headShotsf", 235, t.At("result.headShots"));
  DoubleCashPanel(card, 280, t);

  // After a time-out, ten more seconds for a video. The offer watches the dialog from beside it.
  auto* extra = canvas->AddChild("ExtraTimeOffer")->AddComponent<ExtraTimeOffer>();
  // Being a child of the canvas, the offer stays active while the failure panel is switched off;
  // on that panel it would be switched off along with it.
  extra->dialogs = c.dialogs;
  extra->timer = c.timer;
  GameObject* offer = ButtonTo(card, "ExtraTimeButton", {500, 680}, {640, 92}, extra,
                               "WatchForExtraTime", {}, Palette::kAccent);
  Caption(offer, t.At("mission.extraTime"), 36)->bold = true;
  // The button and the "no video" text share one place, 634 to 726 on the card, between the cash
  // block and the bottom buttons. Both start hidden so that neither covers the other.
  offer->SetActive(false);
  extra->offer = offer;
  Text* noVideo = Label(card, "NoVideoText", {500, 680}, {900, 92}, t.At("mission.noVideo"), 32, Palette::kMuted);
  noVideo->gameObject().SetActive(false);
  extra->noVideo = &noVideo->gameObject();
  ResultButtons(card, "Fail", c, t, false);
}

void NextLevelLoading(GameObject* canvas, const MissionControllers& c, const UiTexts& t) {
  GameObject* loading = Cover(canvas, "loading", Palette::kBackdrop, false);
  Label(loading, "Label", {960, 760}, {600, 60}, t.At("loading.label"), 36, Palette::kMuted);
  auto* bar = loading->AddComponent<LvlLoading>();
  bar->loading = Bar(loading, "LoadingBar", {960, 840}, {1000, 36});
  bar->loadingpercent = Label(loading, "loadingpercent", {960, 900}, {300, 60}, "0%", 36);
  bar->time = 2;
  // The dialogs get the whole cover, while its LvlLoading component keeps the bar and the
  // percentage.
  c.dialogs->loading = loading;
}

}  // namespace

void BuildMissionPanels(GameObject* canvas, const MissionControllers& c, const UiTexts& t) {
  GameDialogs& d = *c.dialogs;
  d.buttonSound = AudioClipLibrary::Get("click");
  d.lvlComplete = AudioClipLibrary::Get("mission_complete");
  d.lvlFail = AudioClipLibrary::Get("mission_failed");
  d.GoSound = AudioClipLibrary::Get("countdown_beep");
  d.headShotSound = AudioClipLibrary::Get("headshot");
  c.levels->keyStroke = AudioClipLibrary::Get("typing");

  // Bottom to top: what is drawn later lies over what came before and takes the touches.
  Header(canvas, c, t);
  TouchControls(canvas, c, t);
  // Must follow TouchControls, which sets the root passed here. A null `weapons` leaves the panel
  // out and the rest is built as usual.
  if (c.weapons) BuildWeaponPanel(canvas, c.dialogs->touchControls, *c.weapons, t);
  Messages(canvas, c, t);
  Fade(canvas, c);
  Briefing(canvas, c, t);
  PausePanel(canvas, c, t);
  SuccessPanel(canvas, c, t);
  FailurePanel(canvas, c, t);
  NextLevelLoading(canvas, c, t);
}
