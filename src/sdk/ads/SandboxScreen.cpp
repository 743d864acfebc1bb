// SandboxCore: showing and closing full-screen ads, banners on screen, events raised by name.

#include <cmath>
#include <utility>

#include "sdk/ads/SandboxCore.h"

namespace ads {

namespace {

// What a view raises, by kind, in a real network's order. Interstitials and rewarded videos
// open and count their paid impression; the newer formats report presentation, the impression
// and its value as three events. The reward, where there is one, comes just before the close.
struct ViewEvents {
  AdKind kind;
  AdEvent opened[3];
  int openedCount;  // of which the last is the paid event
  AdEvent closed;
  bool rewarded;
};
// clang-format off
constexpr ViewEvents kViewEvents[] = {
    {AdKind::Interstitial, {AdEvent::Opening, AdEvent::Paid}, 2, AdEvent::Closed, false},
    {AdKind::Rewarded, {AdEvent::Opening, AdEvent::Paid}, 2, AdEvent::Closed, true},
    {AdKind::RewardedInterstitial,
     {AdEvent::Presented, AdEvent::Impression, AdEvent::Paid}, 3, AdEvent::Dismissed, true},
    {AdKind::AppOpen,
     {AdEvent::Presented, AdEvent::Impression, AdEvent::Paid}, 3, AdEvent::Dismissed, false},
};
// clang-format on

const ViewEvents& EventsOf(AdKind kind) {
  for (const ViewEvents& v : kViewEvents)
    if (v.kind == kind) return v;
  return kViewEvents[0];  // banners are never shown as a view
}

}  // namespace

bool SandboxCore::ExpiredLocked(const ObjectState& state, const UnitSettings& settings) const {
  return settings.expiry > 0 && delivery_.Now() >= state.loadedAt + settings.expiry;
}

bool SandboxCore::IsLoaded(const SandboxObject& object) const {
  std::lock_guard lock(mutex_);
  const ObjectState& state = object.state;
  if (stopped_ || state.destroyed || !state.loaded) return false;
  return !ExpiredLocked(state, SettingsLocked(object.unitName()));
}

void SandboxCore::Show(const std::shared_ptr<SandboxObject>& object,
                       std::function<void(const Reward&)> onReward) {
  std::lock_guard lock(mutex_);
  ObjectState& state = object->state;
  if (stopped_ || state.destroyed) return;
  const UnitSettings settings = SettingsLocked(object->unitName());
  EventPayload payload;
  if (!state.loaded) {
    payload.error = {kSandboxAdNotReady, "sandbox", "The ad is not ready to be shown."};
  } else if (ExpiredLocked(state, settings)) {
    state.loaded = false;
    payload.error = {kSandboxAdExpired, "sandbox", "The ad has expired."};
  } else if (shown_) {
    payload.error = {kSandboxAnotherAdShowing, "sandbox", "Another full-screen ad is showing."};
  }
  if (!payload.error.message.empty()) {
    EventLocked(object, AdEvent::FailedToShow, std::move(payload), true);
    return;
  }

  state.loaded = false;  // one ad, one view
  state.onReward = std::move(onReward);
  View& view = shown_.emplace();
  view.object = object;
  view.serial = ++views_;
  // The faults strike a share of views, decided here on the caller's thread.
  view.duplicate = Draw(settings.duplicateEvents, random_);
  view.rewardAfterClose = Draw(settings.rewardAfterClose, random_);

  const ViewEvents& events = EventsOf(object->kind());
  payload.value = settings.paid.value;
  const int opened = events.openedCount - (settings.paid.raised ? 0 : 1);
  for (int i = 0; i < opened; ++i) EventLocked(object, events.opened[i], payload, true);
  if (headless_ && settings.videoLength > 0) {
    delivery_.At(delivery_.Now() + settings.videoLength,
                 [self = shared_from_this(), serial = view.serial] { self->CloseDue(serial); });
  }
}

std::string SandboxCore::Close(bool withReward) {
  std::lock_guard lock(mutex_);
  if (!shown_) return "no full-screen ad is showing";
  CloseViewLocked(withReward);
  return "";
}

// Headless, a video that has played its length closes itself, and the reward was earned.
void SandboxCore::CloseDue(std::uint64_t serial) {
  std::lock_guard lock(mutex_);
  if (stopped_ || !shown_ || shown_->serial != serial) return;
  CloseViewLocked(true);
}

void SandboxCore::CloseViewLocked(bool withReward) {
  View view = std::move(*shown_);
  shown_.reset();
  const ViewEvents& events = EventsOf(view.object->kind());
  const UnitSettings settings = SettingsLocked(view.object->unitName());
  const bool reward = withReward && events.rewarded && !view.rewardEarned;

  std::vector<AdEvent> order;
  if (reward && !view.rewardAfterClose) order.push_back(AdEvent::Reward);
  order.push_back(events.closed);
  if (reward && view.rewardAfterClose) order.push_back(AdEvent::Reward);

  EventPayload payload;
  payload.reward = settings.reward;
  for (AdEvent e : order) {
    EventLocked(view.object, e, payload, true);
    if (view.duplicate) EventLocked(view.object, e, payload, true);
  }
}

void SandboxCore::Destroy(const std::shared_ptr<SandboxObject>& object) {
  std::lock_guard lock(mutex_);
  ObjectState& state = object->state;
  if (stopped_ || state.destroyed) return;
  state.destroyed = true;
  state.lateEvents = Draw(SettingsLocked(object->unitName()).eventsAfterDestroy, random_);
  state.loaded = false;
  ++state.loadGeneration;  // no more reloads
  if (shown_ && shown_->object == object) shown_.reset();
}

void SandboxCore::SetBannerShown(SandboxObject& banner, bool shown) {
  std::lock_guard lock(mutex_);
  if (!banner.state.destroyed) banner.state.wantShown = shown;
}

void SandboxCore::SetBannerPosition(SandboxObject& banner, AdPosition position) {
  std::lock_guard lock(mutex_);
  if (!banner.state.destroyed) banner.state.position = position;
}

// --- events ---

// `heldBack`: the event is the network's own and a destroyed object does not hear it (unless
// the fault lets it through). Events raised by name always arrive: whoever raised them asked.
void SandboxCore::EventLocked(const std::shared_ptr<SandboxObject>& object, AdEvent event,
                              EventPayload payload, bool heldBack) {
  delivery_.At(delivery_.Now(),
               [self = shared_from_this(), object, event, payload = std::move(payload), heldBack] {
                 self->Deliver(object, event, payload, heldBack);
               });
}

void SandboxCore::Deliver(const std::shared_ptr<SandboxObject>& object, AdEvent event,
                          const EventPayload& payload, bool heldBack) {
  EventPayload handed = payload;
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    if (heldBack && object->state.destroyed && !object->state.lateEvents) return;
    if (event == AdEvent::Reward) handed.onReward = object->state.onReward;
  }
  object->Fire(event, handed);
}

std::string SandboxCore::Raise(const std::string& unit, std::string_view name,
                               const std::string& error, std::optional<double> value) {
  const std::optional<AdEvent> event = AdEventNamed(name);
  if (!event) return "unknown event \"" + std::string(name) + "\" (known: " + AdEventNames() + ")";
  if (value && !std::isfinite(*value)) return "the value must be a finite number";
  std::shared_ptr<SandboxObject> object;  // declared first: let go of after the lock
  std::lock_guard lock(mutex_);
  if (stopped_) return "the network has shut down";
  object = NewestLocked(unit);
  if (!object) return "no ad object of unit \"" + unit + "\" exists";
  if (!object->Raises(*event))
    return std::string(ToString(object->kind())) + " ads have no \"" + std::string(name) +
           "\" event";

  const UnitSettings settings = SettingsLocked(unit);
  EventPayload payload;
  payload.loadError.code = kSandboxNoFill;
  payload.loadError.message = error.empty() ? "No fill." : error;
  payload.loadError.responseInfo = "raised by hand";
  payload.error.code = kSandboxInternalError;
  payload.error.message = error.empty() ? "Raised by hand." : error;
  payload.value = settings.paid.value;
  payload.reward = settings.reward;
  if (value) {
    payload.value.valueMicros = std::llround(*value);
    payload.reward.amount = *value;
  }
  if (*event == AdEvent::Reward) {
    if (object->kind() == AdKind::RewardedInterstitial && !object->state.onReward)
      return "the rewarded interstitial of unit \"" + unit +
             "\" was not shown, so no reward callback waits for it";
    if (shown_ && shown_->object == object) shown_->rewardEarned = true;
  }
  EventLocked(object, *event, std::move(payload), false);
  return "";
}

ScreenCover SandboxCore::Cover() const {
  std::lock_guard lock(mutex_);
  return {views_, shown_.has_value()};
}

OnScreen SandboxCore::Showing() const {
  // An object whose last other holder let go meanwhile is destroyed with this list, after the
  // lock, since its handlers go with it.
  std::vector<std::shared_ptr<SandboxObject>> seen;
  std::lock_guard lock(mutex_);
  OnScreen screen;
  if (shown_) {
    screen.fullscreen =
        ShownFullScreen{shown_->object->unitName(), shown_->object->kind(), shown_->rewardEarned};
  }
  for (const Registered& r : objects_) {
    if (r.kind != AdKind::Banner) continue;
    const std::shared_ptr<SandboxObject>& object = seen.emplace_back(r.object.lock());
    if (!object || object->state.destroyed) continue;
    const ObjectState& s = object->state;
    ShownBanner& b = screen.banners.emplace_back();
    b.unit = object->unitName();
    b.position = static_cast<int>(s.position);
    b.visible = s.wantShown && s.hasAd;
    b.loaded = s.hasAd;
    b.width = s.size.width;
    b.height = s.size.height;
    b.size = s.size.kind;
  }
  return screen;
}

}  // namespace ads
