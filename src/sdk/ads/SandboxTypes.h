#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/AdSdk.h"

// What the sandbox network reports about itself: the kinds of ad object, its requests, the
// events it can raise by name and what is on screen. Plain values, copied out under the
// network's lock, so a reader holds no reference into it.

namespace ads {

// Names as the console writes them: "interstitial", "rewarded", "rewardedInterstitial",
// "appOpen", "banner".
enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
const char* ToString(AdKind kind);

// A banner's size kind as the console writes it: "banner", "mediumRectangle", "anchoredAdaptive",
// "smart".
const char* ToString(AdSize::Kind size);

// "pending", "filled", "failed".
enum class RequestOutcome { Pending, Filled, Failed };
const char* ToString(RequestOutcome outcome);

// One ad request: every load, every load by unit and every banner reload is one.
struct RequestRecord {
  std::uint64_t id = 0;  // 1 for the first request of the network, then counting up
  std::string unit;
  AdKind kind = AdKind::Interstitial;
  RequestOutcome outcome = RequestOutcome::Pending;
  bool operator==(const RequestRecord&) const = default;
};

// The SDK events by the console's names. Which kind raises which is in SandboxObjects.cpp.
enum class AdEvent {
  Loaded,
  FailedToLoad,
  Opening,
  Closed,
  FailedToShow,
  Reward,
  Paid,
  Presented,
  Dismissed,
  Impression,
};
const char* ToString(AdEvent event);
std::optional<AdEvent> AdEventNamed(std::string_view name);
// "loaded, failedToLoad, ...", for a refusal that names the choices.
std::string AdEventNames();

// The full-screen ad being shown.
struct ShownFullScreen {
  std::string unit;
  AdKind kind = AdKind::Interstitial;
  bool rewardEarned = false;  // the reward of this view was already raised
};

// A banner view that was created and not destroyed.
struct ShownBanner {
  std::string unit;
  AdKind kind = AdKind::Banner;
  int position = 0;      // the SDK's position code (AdPosition)
  bool visible = false;  // asked to show and holding an ad
  bool loaded = false;   // holding an ad (a failed reload keeps the one before)
  int width = 0;         // density-independent pixels; -1: the full width of the screen
  int height = 0;
  AdSize::Kind size = AdSize::Kind::Banner;
};

// Whether a full-screen ad covers the game, and how many views have started so far: enough to
// see each view come and go, even one that came and went between two looks. Cheap to ask every
// frame (no copy of anything on screen).
struct ScreenCover {
  std::uint64_t views = 0;  // full-screen views started since the network was made
  bool covered = false;     // the last of them is still on screen
  bool operator==(const ScreenCover&) const = default;
};

struct OnScreen {
  std::optional<ShownFullScreen> fullscreen;
  std::vector<ShownBanner> banners;  // in the order they were created
};

}  // namespace ads
