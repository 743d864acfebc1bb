#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/AdOverlayLayout.h"
#include "app/CanvasFit.h"
#include "app/Game.h"
#include "app/window/SandboxAdOverlay.h"
#include "app/window/SdlWindow.h"
#include "app/window/WindowSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Pointer.h"
#include "sdk/ads/SandboxNetwork.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr unsigned kBackdrop = 0x08090C;  // the full-screen ad's backdrop
constexpr unsigned kPaper = 0xF6F5F1;     // a banner's and the ad card's face
constexpr unsigned kEarned = 0x229654;    // "Reward earned"

// The game's main menu in a window of the default size, with the sandbox network's ads shown
// through the network itself, as the ad manager will show them. The network's clock is real
// here; the test's units answer at once, so a load is in by the next Flush.
class AdOverlayTest : public WindowTest {
 protected:
  void Open() {
    game = StartGame();
    PlayerPrefs::SetInt("PP", 1);  // consent given before: the intro leads straight to the menu
    std::string why;
    session = WindowSession::Open(*game, why);
    ASSERT_NE(session, nullptr) << why;
    network = game->adNetwork();
    ASSERT_NE(network, nullptr);
    Engine& engine = game->engine();
    for (int i = 0; i < 60 * 15 && !engine.Find("mainMenu"); ++i) session->Step(kFrame);
    ASSERT_NE(engine.Find("mainMenu"), nullptr);
    session->RunFrame(kFrame);
    session->window().Size(width, height);
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
  }

  // The middle of a widget as drawn, in window points.
  Vector2 Middle(const char* name) {
    const GameObject* g = game->engine().Find(name);
    for (const UiItem& item : session->pointer().items())
      if (item.object == g)
        return Fit().ToWindow(Vector2{item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height / 2});
    ADD_FAILURE() << name << " is not drawn";
    return {};
  }
  UiRect Drawn(const char* name) {
    const GameObject* g = game->engine().Find(name);
    for (const UiItem& item : session->pointer().items())
      if (item.object == g) return Fit().ToWindow(item.rect);
    ADD_FAILURE() << name << " is not drawn";
    return {};
  }
  CanvasFit Fit() const { return CanvasFit::For(static_cast<float>(width), static_cast<float>(height)); }

  void Frame() {
    ASSERT_TRUE(session->PumpEvents());
    session->RunFrame(kFrame);
  }
  void Click(Vector2 at) {
    PushClick(session->window().id(), at);
    Frame();
  }
  void Esc() {
    PushEsc(session->window().id());
    Frame();
  }

  // A picture of the window as drawn now; kept in REDMARCH_TEST_PICTURES when that is set.
  std::string Shot(const std::string& name) {
    const char* keep = std::getenv("REDMARCH_TEST_PICTURES");
    const std::filesystem::path file = (keep ? std::filesystem::path(keep) : data.path()) / name;
    session->Draw(kFrame);
    EXPECT_EQ(session->Screenshot(file), "");
    return file.string();
  }

  template <class Ad>
  std::shared_ptr<Ad> Loaded(std::shared_ptr<Ad> ad) {
    ad->LoadAd({});
    network->Flush();
    EXPECT_TRUE(ad->IsLoaded()) << ad->unit();
    return ad;
  }
  std::string FastUnit(const std::string& unit) {
    network->SetLatency(unit, 0);
    return unit;
  }

  bool Shown() const { return network->Showing().fullscreen.has_value(); }
  bool ModePanelOpen() { return game->engine().Find("modePanel") != nullptr; }

  std::unique_ptr<Game> game;
  std::unique_ptr<WindowSession> session;
  ads::SandboxNetwork* network = nullptr;
  int width = 0, height = 0;
};

TEST_F(AdOverlayTest, AShownInterstitialTakesEveryPressUntilItsCloseButtonIsClicked) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const Vector2 play = Middle("Play");
  const std::string menu = Shot("menu.png");
  auto ad = Loaded(network->CreateInterstitial(FastUnit("sandbox/window/interstitial")));
  std::atomic<int> closed{0};
  ad->OnAdClosed += [&closed] { ++closed; };

  // The player is pressing Play when the ad comes up, and lets go over it.
  PushButton(session->window().id(), play, true);
  ASSERT_NO_FATAL_FAILURE(Frame());
  ad->Show();
  ASSERT_TRUE(Shown());
  ASSERT_NO_FATAL_FAILURE(Frame());
  PushButton(session->window().id(), play, false);
  ASSERT_NO_FATAL_FAILURE(Frame());
  EXPECT_FALSE(ModePanelOpen()) << "a press begun before the ad came up clicked through it";
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the game still sees the button held under the ad";

  // Play lies under the ad's card; the backdrop is everywhere else. Neither is a button of the ad.
  const AdOverlayLayout::FullScreen layout =
      AdOverlayLayout::FullScreenFor(ads::AdKind::Interstitial, static_cast<float>(width), static_cast<float>(height));
  ASSERT_TRUE(layout.card.Contains(play));
  const Vector2 backdrop{40, static_cast<float>(height) - 40};
  for (const Vector2 at : {play, backdrop}) ASSERT_NO_FATAL_FAILURE(Click(at));
  EXPECT_FALSE(ModePanelOpen()) << "a click on the ad reached the game under it";
  EXPECT_TRUE(Shown());

  // Over everything, the game's UI included.
  const std::string shot = Shot("interstitial.png");
  EXPECT_EQ(PixelAt(shot, backdrop), kBackdrop);
  EXPECT_NE(PixelAt(shot, play), PixelAt(menu, play));

  // Just beside the close button is still the backdrop; on it, the ad closes.
  ASSERT_NO_FATAL_FAILURE(Click({layout.close.x - 2, layout.close.y + layout.close.height / 2}));
  EXPECT_TRUE(Shown());
  ASSERT_NO_FATAL_FAILURE(Click({layout.close.x + layout.close.width / 2, layout.close.y + layout.close.height / 2}));
  EXPECT_FALSE(Shown());
  network->Flush();
  EXPECT_EQ(closed, 1);

  // The game has its clicks back.
  ASSERT_NO_FATAL_FAILURE(Click(play));
  EXPECT_TRUE(ModePanelOpen());
}

TEST_F(AdOverlayTest, EscClosesARewardedVideoWithoutItsRewardAndWatchingToTheEndEarnsIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The mode panel has a back button Esc would press, were the key to reach the game.
  ASSERT_TRUE(Pointer::Click(*game->engine().Find("Play")).empty());
  session->RunFrame(kFrame);
  ASSERT_TRUE(ModePanelOpen());

  const std::string unit = FastUnit("sandbox/window/rewarded");
  std::atomic<int> rewards{0};
  std::vector<std::shared_ptr<ads::RewardedAd>> shown;
  const auto watch = [&] {
    auto ad = Loaded(network->CreateRewarded(unit));
    ad->OnUserEarnedReward += [&rewards](const ads::Reward&) { ++rewards; };
    ad->Show();
    shown.push_back(ad);
    ASSERT_TRUE(Shown());
    ASSERT_NO_FATAL_FAILURE(Frame());
  };
  const auto layout = AdOverlayLayout::FullScreenFor(ads::AdKind::Rewarded, static_cast<float>(width),
                                                     static_cast<float>(height));
  ASSERT_TRUE(layout.watch);

  ASSERT_NO_FATAL_FAILURE(watch());
  const std::string unearned = Shot("rewarded.png");
  ASSERT_NO_FATAL_FAILURE(Esc());
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(ModePanelOpen()) << "Esc went on to the game's back button";
  network->Flush();
  EXPECT_EQ(rewards, 0);

  ASSERT_NO_FATAL_FAILURE(watch());
  ASSERT_NO_FATAL_FAILURE(Click({layout.watch->x + layout.watch->width / 2, layout.watch->y + layout.watch->height / 2}));
  EXPECT_FALSE(Shown());
  network->Flush();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(ModePanelOpen());

  // The network says the reward was earned while the ad is still up: the card says so.
  ASSERT_NO_FATAL_FAILURE(watch());
  ASSERT_EQ(network->Raise(unit, "reward"), "");
  network->Flush();
  ASSERT_TRUE(network->Showing().fullscreen->rewardEarned);
  const std::string earned = Shot("rewarded-earned.png");
  EXPECT_EQ(CountColour(unearned, layout.card, kEarned), 0u);
  EXPECT_GT(CountColour(earned, layout.card, kEarned), 50u);
  ASSERT_NO_FATAL_FAILURE(Esc());
  network->Flush();
  EXPECT_EQ(rewards, 2) << "the raised reward, and none for Esc";
}

TEST_F(AdOverlayTest, BannersAreDrawnWhereTheyStandAndTakeOnlyThePressesOnThem) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // As the game places them: a full-width strip at the top and a medium rectangle bottom left.
  auto strip = network->CreateBanner(FastUnit("sandbox/window/banner"), ads::AdSize::AnchoredAdaptiveFullWidth(),
                                     ads::AdPosition::Top);
  auto rectangle = network->CreateBanner(FastUnit("sandbox/window/mrec"), ads::AdSize::MediumRectangle(),
                                         ads::AdPosition::BottomLeft);
  for (const auto& banner : {strip, rectangle}) {
    banner->LoadAd({});
    banner->Show();
  }
  network->Flush();
  ASSERT_NO_FATAL_FAILURE(Frame());
  const auto shown = [&](const std::string& unit) {
    for (const ads::ShownBanner& b : network->Showing().banners)
      if (b.unit == unit) return b;
    ADD_FAILURE() << unit << " is not on screen";
    return ads::ShownBanner{};
  };
  const ads::ShownBanner top = shown(strip->unit()), corner = shown(rectangle->unit());
  ASSERT_TRUE(top.visible && corner.visible);
  const UiRect topRect = AdOverlayLayout::BannerRect(top, static_cast<float>(width), static_cast<float>(height));
  const UiRect cornerRect = AdOverlayLayout::BannerRect(corner, static_cast<float>(width), static_cast<float>(height));

  const std::string shot = Shot("banners.png");
  EXPECT_EQ(PixelAt(shot, {topRect.x + topRect.width - 60, topRect.y + topRect.height / 2}), kPaper);
  EXPECT_EQ(PixelAt(shot, {cornerRect.x + cornerRect.width - 60, cornerRect.y + cornerRect.height - 20}), kPaper);

  // The rectangle covers the left end of Play: a click there is the banner's, one beside it the game's.
  const UiRect play = Drawn("Play");
  const Vector2 underBanner{cornerRect.x + cornerRect.width - 10, play.y + play.height / 2};
  ASSERT_TRUE(play.Contains(underBanner));
  ASSERT_TRUE(cornerRect.Contains(underBanner));
  ASSERT_NO_FATAL_FAILURE(Click(underBanner));
  EXPECT_FALSE(ModePanelOpen()) << "a click on the banner reached Play under it";
  EXPECT_EQ(session->ads().bannerClicks(), 1);

  ASSERT_NO_FATAL_FAILURE(Click({cornerRect.x + cornerRect.width + 10, underBanner.y}));
  EXPECT_TRUE(ModePanelOpen()) << "beside the banner Play takes the click";
  EXPECT_EQ(session->ads().bannerClicks(), 1);
}

}  // namespace
