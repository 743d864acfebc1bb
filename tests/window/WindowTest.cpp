/*
 * Drives the game through a real window and checks what the player would see or cause. Some tests
 * run the game as a child process, steered by its arguments or by JSON requests, and judge it by
 * exit status, replies and a saved picture. The others open a WindowSession in this process, queue
 * input events for its window, and look at the engine's objects and PlayerPrefs. In those, the
 * order is fixed: push the events, let PumpEvents take them in, then run a frame so that the game
 * acts on them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>

#include "../app/Child.h"
#include "WindowFixture.h"
#include "app/CanvasFit.h"
#include "app/Game.h"
#include "app/window/SdlWindow.h"
#include "app/window/WindowSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Pointer.h"
#include "sdk/Device.h"

namespace {

// The run ends by itself after 40 frames, and the picture is read only once the child has exited
// with status 0.
TEST_F(WindowTest, TheIntroRendersIntoAPictureOfTheWindowsSize) {
  const std::string png = (data.path() / "intro.png").string();
  Child game({"--data-dir", (data.path() / "data").string(), "--frames", "40", "--screenshot", png});
  const int status = game.Wait();
  ASSERT_EQ(status, 0) << game.Stderr();
  const Picture p = Read(png);
  EXPECT_EQ(p.width, 1280);
  EXPECT_EQ(p.height, 720);
  // The intro's title, tagline and fill over the backdrop: far more than one flat colour.
  EXPECT_GT(p.colours, 8u);
}

struct WindowSize {
  int width, height;
};
// GoogleTest finds this overload through the argument's type and prints a failing parameter as,
// say, 800x800 instead of raw bytes.
void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class WindowClickTest : public WindowTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(WindowClickTest, ARealClickOnTheConsentPanelsAgreeButtonStoresTheConsent) {
  auto game = StartGame();
  std::string why;
  auto session = WindowSession::Open(*game, why);
  ASSERT_NE(session, nullptr) << why;
  SDL_SetWindowSize(session->window().handle(), GetParam().width, GetParam().height);

  // Through the intro to the consent panel, drawn as the player sees it.
  Engine& engine = game->engine();
  // Gives up after 600 frames, ten seconds of game time, so a panel that never comes fails the
  // next check instead of hanging the test.
  for (int i = 0; i < 60 * 10 && !(engine.Find("PP")); ++i) session->RunFrame(1.0 / 60);
  ASSERT_NE(engine.Find("PP"), nullptr) << "the consent panel never showed";
  session->Draw(1.0 / 60);
  session->Present();

  const GameObject* agree = engine.Find("Agree");
  ASSERT_NE(agree, nullptr);
  // Stays all zero if no item belongs to the button; the click would then land away from it and
  // the final checks would fail. If several items match, the last one wins.
  UiRect rect{};
  for (const UiItem& item : session->pointer().items())
    if (item.object == agree) rect = item.rect;
  // The size is read back, not taken from the parameter, because a window manager may grant
  // something other than what was asked for.
  int w = 0, h = 0;
  session->window().Size(w, h);
  // Item rectangles are in canvas units while events carry window positions, so the centre has to
  // be converted. With x 500 and width 200, the canvas point is x 600 before the conversion.
  const Vector2 at = CanvasFit::For(static_cast<float>(w), static_cast<float>(h))
                         .ToWindow(Vector2{rect.x + rect.width / 2, rect.y + rect.height / 2});
  // The starting value, without which the 1 expected at the end would prove nothing.
  ASSERT_EQ(PlayerPrefs::GetInt("PP"), 0);

  // The events the desktop would send: the pointer arrives, presses and lets go.
  const auto click = [&](Vector2 point) { PushClick(session->window().id(), point); };
  // Just above the button, on the panel: nothing.
  const float above = CanvasFit::For(static_cast<float>(w), static_cast<float>(h)).ToWindow(Vector2{0, rect.y - 6}).y;
  // Shares its x with the real click and differs only in height, 6 canvas units above the button's
  // top edge.
  click({at.x, above});
  ASSERT_TRUE(session->PumpEvents());
  session->RunFrame(1.0 / 60);
  ASSERT_EQ(PlayerPrefs::GetInt("PP"), 0) << "a click beside the button must not press it";

  // Takes the same path as the miss, so its success also shows that the earlier click had no
  // effect because of its position, not because events were lost.
  click(at);
  ASSERT_TRUE(session->PumpEvents());
  session->RunFrame(1.0 / 60);
  EXPECT_EQ(PlayerPrefs::GetInt("PP"), 1);
  EXPECT_NE(engine.Find("Load"), nullptr) << "the loading bar follows the consent";
}

// The default window, one taller than the design and one wider: the canvas grows to each shape.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowClickTest,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{800, 800}, WindowSize{1280, 400}),
                         [](const auto& info) {
                           // Becomes part of the test's name, where GoogleTest accepts only
                           // letters, digits and underscores; hence the plain "x".
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

namespace {

// The console with a window: time still moves only by request, and a picture can be taken
// between any two requests.
TEST_F(WindowTest, TheConsoleInAWindowTakesPicturesBetweenRequests) {
  const std::string png = (data.path() / "consent.png").string();
  Child game({"--automation", "--data-dir", (data.path() / "data").string()});
  // One request, one reply: dump() without an indent keeps the JSON on a single line, and the read
  // waits for the answer before the next request goes out.
  const auto ask = [&](const nlohmann::json& r) {
    game.Send(r.dump());
    return nlohmann::json::parse(game.ReadLine());
  };
  EXPECT_EQ(ask({{"op", "wait"}, {"seconds", 3.1}})["ok"], true);
  EXPECT_EQ(ask({{"op", "find"}, {"name", "PP"}})["activeInHierarchy"], true);
  const auto shot = ask({{"op", "screenshot"}, {"file", png}});
  EXPECT_EQ(shot["ok"], true) << shot.dump();
  // At 60 frames a second, 3.1 seconds are 186 frames and this step makes 187. A find or
  // screenshot that advanced the game would raise the number.
  EXPECT_EQ(ask({{"op", "step"}})["frame"], 187) << "pictures take no game time";
  EXPECT_EQ(ask({{"op", "quit"}})["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
  const Picture p = Read(png);
  EXPECT_EQ(p.width, 1280);
  EXPECT_GT(p.colours, 8u);
}

}  // namespace

namespace {

TEST_F(WindowTest, EscPressesTheBackButtonShownAndAStallMovesTheGameByATenthOfASecond) {
  auto game = StartGame();
  PlayerPrefs::SetInt("PP", 1);  // consent given before: the intro leads straight to the menu
  std::string why;
  auto session = WindowSession::Open(*game, why);
  ASSERT_NE(session, nullptr) << why;
  Engine& engine = game->engine();
  for (int i = 0; i < 60 * 15 && !engine.Find("mainMenu"); ++i) session->Step(1.0 / 60);
  ASSERT_NE(engine.Find("mainMenu"), nullptr);
  session->Draw(1.0 / 60);

  session->Step(5.0);  // a frame that took five seconds
  // The step was given 5.0 seconds but the game sees 0.1; the tolerance only absorbs rounding.
  EXPECT_NEAR(Time::unscaledDeltaTime, 0.1, 1e-6);

  // Clicks the object directly, without window events. An empty result means the click was
  // accepted, and Find is tested first so that a missing button is not dereferenced.
  ASSERT_TRUE(engine.Find("Play") && Pointer::Click(*engine.Find("Play")).empty());
  session->RunFrame(1.0 / 60);
  ASSERT_NE(engine.Find("modePanel"), nullptr);
  PushEsc(session->window().id());
  ASSERT_TRUE(session->PumpEvents());
  session->RunFrame(1.0 / 60);
  EXPECT_EQ(engine.Find("modePanel"), nullptr) << "Esc pressed the mode panel's back button";
  // Esc goes back one level only: the panel closes and the menu beneath it stays.
  EXPECT_NE(engine.Find("mainMenu"), nullptr);
}

}  // namespace

namespace {

TEST_F(WindowTest, UnderTheShopsLoadingCircleNeitherEscNorAClickPressesTheBackButton) {
  auto game = StartGame();
  PlayerPrefs::SetInt("PP", 1);
  Device::SetReachable(false);  // no ad break: the circle follows the select at once
  std::string why;
  auto session = WindowSession::Open(*game, why);
  ASSERT_NE(session, nullptr) << why;
  Engine& engine = game->engine();
  // Gives an empty name when no scene is active, so the comparisons below fail cleanly instead of
  // following a null pointer.
  const auto scene = [&] { return engine.activeScene() ? engine.activeScene()->name : std::string(); };
  // A failed ASSERT here leaves only this lambda, not the test; the later check of the scene's
  // name is what stops a run that went astray. The step after each click lets the game react
  // before the next name is looked up.
  const auto press = [&](const char* name) {
    GameObject* g = engine.Find(name);
    ASSERT_TRUE(g && Pointer::Click(*g).empty()) << name;
    session->Step(1.0 / 60);
  };

  // The menu's road to the shop; the presses themselves are not what is tested here.
  for (int i = 0; i < 60 * 15 && !engine.Find("mainMenu"); ++i) session->Step(1.0 / 60);
  for (const char* name : {"Play", "Mode4", "LaunchMission", "Mode4Level0"}) press(name);
  for (int i = 0; i < 60 * 5 && scene() != "WeaponSlection"; ++i) session->Step(1.0 / 60);
  ASSERT_EQ(scene(), "WeaponSlection");
  session->RunFrame(1.0 / 60);

  UiRect rect{};
  for (const UiItem& item : session->pointer().items())
    if (item.object == engine.Find("BackButton")) rect = item.rect;
  const Vector2 middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
  // Proves that this point hits the back button while nothing covers it. Otherwise the later click
  // could do nothing merely because it missed.
  ASSERT_EQ(ControlAt(session->pointer().items(), middle), engine.Find("BackButton")) << "before the circle";
  int w = 0, h = 0;
  session->window().Size(w, h);
  const Vector2 at = CanvasFit::For(static_cast<float>(w), static_cast<float>(h)).ToWindow(middle);

  press("SelectButton");
  session->RunFrame(1.0 / 60);
  ASSERT_TRUE(engine.Find("Loading")) << "the loading circle covers the shop";
  PushEsc(session->window().id());
  ASSERT_TRUE(session->PumpEvents());
  // Several frames, so that a return to the previous scene would have time to show.
  for (int i = 0; i < 3; ++i) session->RunFrame(1.0 / 60);
  EXPECT_EQ(scene(), "WeaponSlection") << "Esc went back from under the circle";

  PushClick(session->window().id(), at);
  ASSERT_TRUE(session->PumpEvents());
  for (int i = 0; i < 3; ++i) session->RunFrame(1.0 / 60);
  EXPECT_EQ(scene(), "WeaponSlection") << "a click went through the circle";
  // The circle must still be up at the end, or the two inputs would not have been tested beneath
  // it.
  EXPECT_NE(engine.Find("Loading"), nullptr);
}

}  // namespace
