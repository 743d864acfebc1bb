/*
 * Fills the start scene with an ad manager, a reminder and one canvas, all set from the loaded
 * game content. The canvas carries a controller and three full-screen covers: the intro, the
 * consent and the loading bar. BuildStartScene creates the controller first, because the consent
 * buttons target it, and then hands it each cover through Ani, PP and Load. The code here only
 * builds and connects; moving from one cover to the next is left to the components.
 */
#include "scenes/StartScene.h"

#include "ads/AdmobAdsManager.h"
#include "engagement/NotificationManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/IntroBar.h"
#include "frontend/MainLoadingSlider.h"
#include "frontend/StartImagecontroller.h"
#include "scenes/GameContent.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace {

// The ad manager rides on its own object of the start scene and stays for the whole run.
void AdManager(Scene& scene, const AdsConfig& config) {
  // The fields are filled after AddComponent returns, so code that runs inside that call still
  // sees the defaults.
  auto* manager = scene.CreateRoot("AdmobAdsManager")->AddComponent<AdmobAdsManager>();
  manager->AndroidAdmob_ID = config.AndroidAdmob_ID;
  manager->IosAndroid_ID = config.IosAndroid_ID;
  manager->TestAdmob_ID = config.TestAdmob_ID;
  manager->ADS_Test = config.ADS_Test;
}

}  // namespace

// The daily reminder, decided once per start.
void Reminder(Scene& scene, const ReminderSettings& settings) {
  auto* reminder = scene.CreateRoot("NotificationManager")->AddComponent<NotificationManager>();
  reminder->Tit = settings.title;
  reminder->tiMe = settings.delay;
  reminder->Min = settings.minutes;
  reminder->Hou = settings.hours;
  reminder->day_SmS = settings.texts;
  reminder->my_Icon = settings.icon;
}

void BuildStartScene(Scene& scene, const GameContent& content) {
  AdManager(scene, content.ads);
  Reminder(scene, content.reminders);
  const UiTexts& t = content.texts;
  GameObject* canvas = Canvas(scene.CreateRoot("Canvas"));
  Cover(canvas, "Backdrop", Palette::kBackdrop);
  auto* controller = canvas->AddComponent<StartImagecontroller>();
  controller->privacyPolicyUrl = content.privacyPolicyUrl;
  canvas->AddComponent<AudioSource>();

  // The intro: title, tagline and a bar like the loading bar's, full as the intro ends.
  GameObject* ani = Cover(canvas, "Ani", Palette::kBackdrop);
  Label(ani, "Title", {960, 430}, {1400, 200}, t.At("intro.title"), 150, Palette::kAccent)->bold = true;
  Label(ani, "Tagline", {960, 570}, {1400, 80}, t.At("intro.tagline"), 40, Palette::kMuted);
  auto* intro = ani->AddComponent<IntroBar>();
  intro->loading = Bar(ani, "IntroBar", {960, 840}, {1000, 36});
  intro->loadingpercent = Label(ani, "IntroPercent", {960, 900}, {300, 60}, "0%", 36);
  // Taken from the controller's own constant so that bar and intro keep the same length; the cast
  // drops any fraction of a second.
  intro->time = static_cast<int>(StartImagecontroller::kIntroSeconds);
  controller->Ani = ani;

  // The consent, asked once per install.
  GameObject* pp = Cover(canvas, "PP", Palette::kShade, false);
  GameObject* card = Panel(pp, "ConsentCard", {960, 540}, {1100, 640}, Palette::kCard);
  // Positions inside the card count from the card itself: 550 is the middle of its 1100 width, as
  // 960 is the middle of the canvas.
  Label(card, "Title", {550, 90}, {1000, 90}, t.At("consent.title"), 56)->bold = true;
  Text* body = Label(card, "Body", {550, 280}, {960, 240}, t.At("consent.body"), 34, Palette::kMuted);
  body->alignment = TextAnchor::UpperLeft;
  // The handler is named by a string, so the compiler will not notice if the controller's method
  // is renamed.
  GameObject* agree = ButtonTo(card, "Agree", {550, 480}, {420, 100}, controller, "Btn_Agree", {}, Palette::kAccent);
  Caption(agree, t.At("consent.agree"), 44)->bold = true;
  GameObject* policy = ButtonTo(card, "PrivacyPolicy", {550, 575}, {420, 56}, controller, "Btn_PP", {}, Palette::kPanel);
  Caption(policy, t.At("consent.policy"), 30, Palette::kGold);
  controller->PP = pp;

  // The loading bar into the menu.
  GameObject* load = Cover(canvas, "Load", Palette::kBackdrop, false);
  // Title, bar and percentage repeat the intro's positions and sizes, so they stay in place when
  // one cover gives way to the other.
  Label(load, "Title", {960, 430}, {1400, 200}, t.At("intro.title"), 150, Palette::kAccent)->bold = true;
  Label(load, "Label", {960, 760}, {600, 60}, t.At("loading.label"), 36, Palette::kMuted);
  auto* bar = load->AddComponent<MainLoadingSlider>();
  bar->loading = Bar(load, "loading", {960, 840}, {1000, 36});
  bar->loadingpercent = Label(load, "loadingpercent", {960, 900}, {300, 60}, "0%", 36);
  // Must match the name the menu scene is registered under.
  bar->sceneName = "MainMenu";
  bar->time = 3;
  controller->Load = load;
}
