/*
 * Sends single input events through an InputRouter and checks the Route it answers with: who
 * receives the event, whether the mouse should look or point, and whether the ads hear of it too.
 * The fixture builds a small canvas, collects its controls into a list and hands the router
 * pointers to that list and to the ads on screen. A test can therefore change either one and the
 * router sees it on the next call. Ready() brings a router into a starting state through the same
 * calls that play would make, and some tests keep one router over many events to check what it
 * remembers.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/InputRouter.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchOnly.h"
#include "engine/ui/UiLayout.h"
#include "scenes/UiKit.h"

namespace {

namespace Palette = UiKit::Palette;
using Event = std::variant<KeyEvent, MouseButtonEvent, MouseMotionEvent, WheelEvent, FingerEvent>;
using Phase = FingerEvent::Phase;

// A 1280×720 window (two thirds of the canvas): one control near the top left, the world
// everywhere else, and a full-canvas panel with a button, hidden until a test shows it.
constexpr Vector2 kOnControl{200, 133};  // canvas (300, 200)
constexpr Vector2 kOnWorld{640, 400};
constexpr Vector2 kOnBanner{640, 700};  // the bottom banner: 576×90 window points, mid-bottom

// Where the player stands when the event comes.
enum class Stand {
  Menu,            // pointing, nothing to play
  Banner,          // the same, with a banner shown at the bottom
  Looking,         // in play: the mouse looks around
  LookingBanner,   // the same, with the banner
  PointingInPlay,  // in play after Esc handed the mouse back
  UnderAd,         // a full-screen ad came up in play
};

const char* NameOf(Stand s) {
  switch (s) {
    case Stand::Menu: return "menu";
    case Stand::Banner: return "menu with a banner";
    case Stand::Looking: return "looking";
    case Stand::LookingBanner: return "looking, a banner up";
    case Stand::PointingInPlay: return "pointing in play";
    case Stand::UnderAd: return "under a full-screen ad";
  }
  return "?";
}

class InputRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This flag is shared by the whole process, so it is set before the scene is built, and
    // TearDown() resets it for the tests that follow.
    TouchOnly::shown = false;  // a desktop's keyboard and mouse
    CanvasSize::Set(1920, 1080);
    engine.AddScene("Start", [this](Scene& s) {
      GameObject* canvas = s.CreateRoot("Canvas");
      canvas->AddComponent<RectTransform>()->Stretch();
      UiKit::Panel(canvas, "Control", {300, 200}, {200, 100}, Palette::kButton)->AddComponent<Button>();
      modal = UiKit::Cover(canvas, "Modal", Palette::kShade, false);
      UiKit::Panel(modal, "Close", {960, 540}, {200, 100}, Palette::kButton)->AddComponent<Button>();
    });
    engine.Boot();
    engine.Step(1.0 / 60);
    // A snapshot taken after one step of the engine. It does not follow later changes to the
    // scene, so ShowModal() has to collect again.
    items = CollectUi(engine);
    banner.visible = banner.loaded = true;
    banner.position = 1;  // bottom centre
    // A banner of 320 by 50 covers 576 by 90 window points here, a factor of 1.8. At the bottom
    // centre it spans x from 352 to 928 and y from 630 to 720, so kOnBanner is on it and kOnWorld
    // is not.
    banner.width = 320;
    banner.height = 50;
  }
  void TearDown() override { TouchOnly::ResetForProcessStart(); }

  InputRouter Ready(Stand setup) {
    InputRouter r;
    // The router keeps pointers to the fixture's members, so a returned copy still reads the same
    // list and the same ads.
    r.screen = {&items, &ads, 1280, 720};
    ads = {};
    if (setup == Stand::Banner || setup == Stand::LookingBanner) ads.banners.push_back(banner);
    // The two menu states need no play. The remaining ones all begin with the mouse looking, and
    // the expectations below check that the set-up itself worked.
    if (setup == Stand::Menu || setup == Stand::Banner) return r;
    EXPECT_EQ(r.FollowPlay(true), MouseMode::Look);
    if (setup == Stand::PointingInPlay) {
      EXPECT_EQ(r.Key({KeyCode::Escape, true}).mouse, MouseMode::Point);
    }
    if (setup == Stand::UnderAd) {
      // Putting the ad on screen is not enough: WatchAds() is the call in which the router notices
      // it and takes the mouse from play.
      ads.fullscreen = ads::ShownFullScreen{"interstitial-unit", ads::AdKind::Interstitial};
      EXPECT_EQ(r.WatchAds().to, Receiver::Ads);
    }
    return r;
  }
  void ShowModal(bool shown) {
    // The list is assigned in place, so the router's pointer stays valid and finds the new
    // contents.
    modal->SetActive(shown);
    items = CollectUi(engine);
  }

  Engine engine;
  GameObject* modal = nullptr;
  std::vector<UiItem> items;
  ads::OnScreen ads;
  ads::ShownBanner banner;
};

Route RouteOf(InputRouter& r, const Event& e) {
  // Picks the router's method by the type the variant holds, at compile time. A type added to
  // Event would fall to the last branch and has to fit Finger() or get a branch of its own.
  return std::visit(
      [&r](const auto& ev) {
        using T = std::decay_t<decltype(ev)>;
        if constexpr (std::is_same_v<T, KeyEvent>) return r.Key(ev);
        else if constexpr (std::is_same_v<T, MouseButtonEvent>) return r.MouseButton(ev);
        else if constexpr (std::is_same_v<T, MouseMotionEvent>) return r.MouseMotion(ev);
        else if constexpr (std::is_same_v<T, WheelEvent>) return r.Wheel(ev);
        else return r.Finger(ev);
      },
      e);
}

// The third value is the repeat flag: this is a first press, not the repeat of a held key.
KeyEvent Down(KeyCode key) { return {key, true, false}; }
MouseButtonEvent Press(int button, Vector2 at) { return {button, true, at}; }

TEST_F(InputRouterTest, EachEventGoesToItsReceiverAndTheMouseLooksOrPointsAsPlayAsks) {
  using R = Receiver;
  using M = MouseMode;
  // A full-screen ad comes before play and widgets, with two exceptions: F11 stays with the
  // window, and key releases still reach the kit, so that a key held as the ad came up does not
  // stay down for the game.
  const struct {
    const char* what;
    Stand setup;
    Event event;
    Receiver to;
    // Keep means the event leaves the mouse as it is. In this table, only Esc while looking and a
    // click on the world in play change it.
    MouseMode mouse = M::Keep;
    // True in the rows with a finger or with a button or move of a pointing mouse, even where the
    // game gets the event. Keys, the wheel and a looking mouse leave it false, and so does the
    // button beyond the three.
    bool adsFollow = false;
  } cases[] = {
      // Keys.
      {"a key goes to the kit", Stand::Menu, Down(KeyCode::W), R::Kit},
      {"and its release", Stand::Looking, KeyEvent{KeyCode::W, false}, R::Kit},
      {"a held key's repeat is no new press", Stand::Looking, KeyEvent{KeyCode::W, true, true}, R::Nobody},
      {"a key the game has no name for", Stand::Menu, Down(KeyCode::None), R::Nobody},
      {"Esc in play hands the mouse back and presses back", Stand::Looking, Down(KeyCode::Escape), R::Back, M::Point},
      {"Esc on a menu presses back", Stand::Menu, Down(KeyCode::Escape), R::Back},
      {"F11 is the window's", Stand::Looking, Down(KeyCode::F11), R::Window},
      {"a full-screen ad has the keys", Stand::UnderAd, Down(KeyCode::W), R::Ads},
      {"Esc closes it", Stand::UnderAd, Down(KeyCode::Escape), R::Ads},
      {"F11 stays the window's under it", Stand::UnderAd, Down(KeyCode::F11), R::Window},
      {"releases still reach the game under it", Stand::UnderAd, KeyEvent{KeyCode::W, false}, R::Kit},
      // The mouse's buttons.
      {"a looking mouse fires", Stand::Looking, Press(0, kOnControl), R::Kit},
      {"and aims", Stand::Looking, Press(2, kOnWorld), R::Kit},
      {"a pointing mouse presses a control", Stand::Menu, Press(0, kOnControl), R::Widgets, M::Keep, true},
      {"and on a menu's empty space too", Stand::Menu, Press(0, kOnWorld), R::Widgets, M::Keep, true},
      {"its right button is the game's Input's", Stand::Menu, Press(2, kOnWorld), R::Buttons, M::Keep, true},
      {"a click on the world in play takes the mouse", Stand::PointingInPlay, Press(0, kOnWorld), R::Nobody, M::Look,
       true},
      {"a click on a control in play does not", Stand::PointingInPlay, Press(0, kOnControl), R::Widgets, M::Keep, true},
      {"a press on a banner is the banner's", Stand::Banner, Press(0, kOnBanner), R::Ads, M::Keep, true},
      {"beside it, the game's", Stand::Banner, Press(0, kOnWorld), R::Widgets, M::Keep, true},
      {"a looking mouse has no pointer to land on it", Stand::LookingBanner, Press(0, kOnBanner), R::Kit},
      {"a full-screen ad has every press", Stand::UnderAd, Press(0, kOnControl), R::Ads, M::Keep, true},
      {"the right button's too", Stand::UnderAd, Press(2, kOnWorld), R::Ads, M::Keep, true},
      {"a button SDL has beyond the three", Stand::Menu, Press(3, kOnWorld), R::Nobody},
      // Moves and the wheel.
      {"a looking mouse's move turns the view", Stand::Looking, MouseMotionEvent{kOnWorld, {5, 0}}, R::Kit},
      {"a pointing one's hovers", Stand::Menu, MouseMotionEvent{kOnControl, {}}, R::Widgets, M::Keep, true},
      {"under an ad, only the ad hears it", Stand::UnderAd, MouseMotionEvent{kOnControl, {}}, R::Ads, M::Keep, true},
      {"the wheel cycles weapons while looking", Stand::Looking, WheelEvent{1}, R::Kit},
      {"and scrolls while pointing", Stand::Menu, WheelEvent{1}, R::Widgets},
      {"and does nothing under an ad", Stand::UnderAd, WheelEvent{1}, R::Nobody},
      // Fingers.
      {"a finger is a pointer", Stand::Looking, FingerEvent{Phase::Down, 7, kOnControl}, R::Widgets, M::Keep, true},
      {"a finger on a banner is the banner's", Stand::Banner, FingerEvent{Phase::Down, 7, kOnBanner}, R::Ads, M::Keep,
       true},
      {"and on a full-screen ad the ad's", Stand::UnderAd, FingerEvent{Phase::Down, 7, kOnWorld}, R::Ads, M::Keep, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", " + NameOf(c.setup));
    // A new router for each row, so no press or mode is carried over from the row before.
    InputRouter router = Ready(c.setup);
    const Route r = RouteOf(router, c.event);
    EXPECT_EQ(r.to, c.to);
    EXPECT_EQ(r.mouse, c.mouse);
    EXPECT_EQ(r.adsFollow, c.adsFollow);
  }
}

TEST_F(InputRouterTest, ThePointsReachTheWidgetsOnTheCanvasAndTheWheelWhereTheMouseLastWas) {
  InputRouter router = Ready(Stand::Menu);
  const Route press = router.MouseButton(Press(0, kOnControl));
  EXPECT_NEAR(press.canvas.x, 300, 0.01f);
  // The point's y of 133 times 1.5 is 199.5, not the 200 of the control's centre.
  EXPECT_NEAR(press.canvas.y, 199.5f, 0.01f);
  // A wheel event carries no position, so this move is what gives the scroll its place: the
  // window's middle becomes the canvas's middle.
  router.MouseMotion({{640, 360}, {}});
  const Route wheel = router.Wheel({-1});
  EXPECT_NEAR(wheel.canvas.x, 960, 0.01f);
  EXPECT_NEAR(wheel.canvas.y, 540, 0.01f);
  const Route finger = router.Finger({Phase::Down, 1, {1280, 720}});
  EXPECT_NEAR(finger.canvas.x, 1920, 0.01f);
  EXPECT_NEAR(finger.canvas.y, 1080, 0.01f);
}

// The release of a press the ads took is theirs wherever it went, and only that one.
TEST_F(InputRouterTest, TheReleaseOfAPressABannerTookIsTheBannersWhereverItIsLetGo) {
  InputRouter router = Ready(Stand::Banner);
  EXPECT_EQ(router.MouseButton(Press(0, kOnBanner)).to, Receiver::Ads);
  // Let go over the control, yet still for the ads: the receiver is settled at the press and
  // remembered until the release.
  EXPECT_EQ(router.MouseButton({0, false, kOnControl}).to, Receiver::Ads);
  EXPECT_EQ(router.MouseButton(Press(0, kOnControl)).to, Receiver::Widgets);
  // The reverse case. The press before it was the game's, and ending over the banner does not hand
  // it to the ads, or the widget would miss its release.
  EXPECT_EQ(router.MouseButton({0, false, kOnBanner}).to, Receiver::Widgets) << "a press the game had";
}

// The ads know one press at a time: the first finger on them is theirs, and every other finger
// that lands on a full-screen ad is nobody's until it lifts, even after the ad has gone.
TEST_F(InputRouterTest, OnlyTheFirstFingerOnAnAdIsItsOtherFingersThereAreNobodysUntilTheyLift) {
  InputRouter router = Ready(Stand::UnderAd);
  EXPECT_EQ(router.Finger({Phase::Down, 1, kOnWorld}).to, Receiver::Ads);
  const Route second = router.Finger({Phase::Down, 2, kOnControl});
  EXPECT_EQ(second.to, Receiver::Nobody);
  EXPECT_FALSE(second.adsFollow);
  // Fingers are told apart by their ids, and each one keeps the receiver its press was given,
  // whatever lies under it as it moves.
  EXPECT_EQ(router.Finger({Phase::Move, 1, kOnControl}).to, Receiver::Ads);
  EXPECT_EQ(router.Finger({Phase::Move, 2, kOnWorld}).to, Receiver::Nobody);
  ads.fullscreen.reset();  // closed by the first finger
  EXPECT_EQ(router.Finger({Phase::Up, 1, kOnControl}).to, Receiver::Ads);
  EXPECT_EQ(router.Finger({Phase::Up, 2, kOnControl}).to, Receiver::Nobody);
  // Lifting cleared finger 2, so the same id is judged afresh when it comes down again, and with
  // the ad gone it presses the control.
  EXPECT_EQ(router.Finger({Phase::Down, 2, kOnControl}).to, Receiver::Widgets);
  EXPECT_EQ(router.Finger({Phase::Up, 2, kOnControl}).to, Receiver::Widgets);
}

TEST_F(InputRouterTest, AFullScreenAdThatComesUpTakesOverOnceAndTheMousePointsForIt) {
  InputRouter router = Ready(Stand::Looking);
  EXPECT_EQ(router.WatchAds().to, Receiver::Nobody);
  ads.fullscreen = ads::ShownFullScreen{"interstitial-unit", ads::AdKind::Interstitial};
  const Route came = router.WatchAds();
  EXPECT_EQ(came.to, Receiver::Ads);
  EXPECT_EQ(came.mouse, MouseMode::Point);
  EXPECT_FALSE(router.looking());
  EXPECT_EQ(router.WatchAds().to, Receiver::Nobody) << "once, as it comes";
  // Play still asks to go on here. The router answers Keep, since a looking mouse would have no
  // pointer to close the ad with.
  EXPECT_EQ(router.FollowPlay(true), MouseMode::Keep) << "no looking under the ad";
  ads.fullscreen.reset();
  // The result does not matter here; the call lets the router see that the ad has gone before play
  // is followed again.
  router.WatchAds();
  EXPECT_EQ(router.FollowPlay(true), MouseMode::Look) << "play goes on: the mouse looks again";
}

TEST_F(InputRouterTest, ThePlaysChangesMoveTheMouseAndThePlayersSayHoldsInBetween) {
  const struct {
    const char* what;
    bool touch;
    bool playing, modal;
    // The change this step asks for, not the mode in force: "play goes on" gives Keep although the
    // mouse is looking.
    MouseMode mouse;
  } steps[] = {
      {"a menu", false, false, false, MouseMode::Keep},
      {"play begins", false, true, false, MouseMode::Look},
      {"play goes on", false, true, false, MouseMode::Keep},
      {"a panel comes up", false, true, true, MouseMode::Point},
      {"it goes", false, true, false, MouseMode::Look},
      {"the mission ends", false, false, false, MouseMode::Point},
      {"play begins with the touch controls shown", true, true, false, MouseMode::Keep},
  };
  // One router for all the steps, because each answer depends on the state the step before left
  // behind. With the touch controls shown, the mouse is still pointing from the mission's end and
  // play does not take it.
  InputRouter router = Ready(Stand::Menu);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    TouchOnly::shown = s.touch;
    ShowModal(s.modal);
    EXPECT_EQ(router.FollowPlay(s.playing), s.mouse);
  }
  // In play, Esc hands the mouse back and it stays a pointer until the player clicks the world.
  TouchOnly::shown = false;
  ShowModal(false);
  // The last step left the touch controls on, so they are turned off before a new router goes into
  // play.
  router = Ready(Stand::Looking);
  EXPECT_EQ(router.Key(Down(KeyCode::Escape)).mouse, MouseMode::Point);
  // Play is still going on, but with no change in it the player's Esc holds and the mouse is not
  // taken back.
  EXPECT_EQ(router.FollowPlay(true), MouseMode::Keep);
  EXPECT_EQ(router.MouseButton(Press(0, kOnWorld)).mouse, MouseMode::Look);
  EXPECT_EQ(router.FocusLost(), MouseMode::Point);
  // The mouse already points after the first call, so a second loss of focus has nothing to
  // change.
  EXPECT_EQ(router.FocusLost(), MouseMode::Keep);
}

TEST_F(InputRouterTest, TheFirstTouchOnATouchScreenShowsTheTouchControls) {
  InputRouter router = Ready(Stand::Menu);
  EXPECT_FALSE(router.Finger({Phase::Down, 1, kOnWorld, false}).showTouchControls) << "a touch pad";
  // The last value tells a touch screen from a touch pad. The fingers have different ids because
  // none of them lifts during the test.
  EXPECT_TRUE(router.Finger({Phase::Down, 2, kOnWorld, true}).showTouchControls);
  // The route only asks for the controls and does not set the flag, so the test sets it itself
  // before the third finger.
  TouchOnly::shown = true;
  EXPECT_FALSE(router.Finger({Phase::Down, 3, kOnWorld, true}).showTouchControls) << "already shown";
}

}  // namespace
