/*
 * Turns the ad enums into the words the console uses, and event words back into values. Event
 * names sit in one table that the lookup by value, the lookup by name and the list of choices all
 * walk, so the three cannot disagree; the other enums have a switch each. Nothing here changes
 * after start, so calls need no lock and no order.
 */
#include "sdk/ads/SandboxTypes.h"

namespace ads {

namespace {

struct EventName {
  AdEvent event;
  const char* name;
};
// In the order the console's documentation lists them.
// clang-format off
constexpr EventName kEventNames[] = {
    {AdEvent::Loaded, "loaded"},
    {AdEvent::FailedToLoad, "failedToLoad"},
    {AdEvent::Opening, "opening"},
    {AdEvent::Closed, "closed"},
    {AdEvent::FailedToShow, "failedToShow"},
    {AdEvent::Reward, "reward"},
    {AdEvent::Paid, "paid"},
    {AdEvent::Presented, "presented"},
    {AdEvent::Dismissed, "dismissed"},
    {AdEvent::Impression, "impression"},
};
// clang-format on

}  // namespace

// A value outside the enum falls past the switch to "?", so the caller never gets a null pointer.
const char* ToString(AdKind kind) {
  // clang-format off
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::RewardedInterstitial: return "rewardedInterstitial";
    case AdKind::AppOpen: return "appOpen";
    case AdKind::Banner: return "banner";
  }
  // clang-format on
  return "?";
}

const char* ToString(AdSize::Kind size) {
  // clang-format off
  switch (size) {
    case AdSize::Kind::Banner: return "banner";
    case AdSize::Kind::MediumRectangle: return "mediumRectangle";
    case AdSize::Kind::AnchoredAdaptive: return "anchoredAdaptive";
    case AdSize::Kind::Smart: return "smart";
  }
  // clang-format on
  return "?";
}

const char* ToString(RequestOutcome outcome) {
  // clang-format off
  switch (outcome) {
    case RequestOutcome::Pending: return "pending";
    case RequestOutcome::Filled: return "filled";
    case RequestOutcome::Failed: return "failed";
  }
  // clang-format on
  return "?";
}

const char* ToString(AdEvent event) {
  for (const EventName& e : kEventNames)
    if (e.event == event) return e.name;
  return "?";
}

// The match is exact and case-sensitive: "paid" gives AdEvent::Paid, while "Paid" gives nullopt.
std::optional<AdEvent> AdEventNamed(std::string_view name) {
  for (const EventName& e : kEventNames)
    if (name == e.name) return e.event;
  return std::nullopt;
}

std::string AdEventNames() {
  std::string list;
  for (const EventName& e : kEventNames) list += (list.empty() ? "" : ", ") + std::string(e.name);
  return list;
}

}  // namespace ads
