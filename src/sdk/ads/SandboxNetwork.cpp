/*
 * Forwards the ad network interface and the steering calls to one shared SandboxCore, which holds
 * the settings, the requests and the clock. Interstitials, rewarded ads and banners are created
 * first and loaded through their own object; rewarded interstitials and app-open ads go the other
 * way, loaded by unit and built only once the answer is a fill. SetFill, SetLatency and SetManual
 * fill in just their own fields of a UnitBehaviour and hand it to the core's Configure.
 */
#include "sdk/ads/SandboxNetwork.h"

#include <utility>

#include "engine/core/Random.h"
#include "sdk/ads/SandboxCore.h"
#include "sdk/ads/SandboxObjects.h"

namespace ads {

SandboxNetwork::SandboxNetwork() : SandboxNetwork(Options{}) {}

SandboxNetwork::SandboxNetwork(Options options)
    : core_(std::make_shared<SandboxCore>(
          options.scenario, options.steppedClock, options.headless,
          options.random ? *options.random : Random::Stream("ads"))) {}

SandboxNetwork::~SandboxNetwork() {
  // Taken out of use before the core stops, so that Network() does not hand out a network being
  // destroyed. If another network is in use by now, it stays in place.
  if (Network() == this) UseNetwork(nullptr);
  // Dropping core_ would not be enough: ad objects and scheduled answers hold shared pointers to
  // the core, so it can live on after this destructor.
  core_->Shutdown();
}

void SandboxNetwork::Initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
  core_->Initialize(std::move(onComplete));
}

std::shared_ptr<InterstitialAd> SandboxNetwork::CreateInterstitial(const std::string& unit) {
  return NewInterstitial(core_, unit);
}

std::shared_ptr<RewardedAd> SandboxNetwork::CreateRewarded(const std::string& unit) {
  return NewRewarded(core_, unit);
}

std::shared_ptr<BannerView> SandboxNetwork::CreateBanner(const std::string& unit, AdSize size,
                                                         AdPosition position) {
  return NewBanner(core_, unit, size, position);
}

void SandboxNetwork::LoadRewardedInterstitial(const std::string& unit, const AdRequest&,
                                              LoadCallback<RewardedInterstitialAd> done) {
  // The request goes on record even when `done` is empty. The lambda gets the core as a parameter
  // instead of capturing it: a held request is stored inside the core, and a captured shared
  // pointer would make the two keep each other alive.
  core_->LoadByUnit(AdKind::RewardedInterstitial, unit,
                    [unit, done = std::move(done)](SandboxCore& core, const LoadAdError* error) {
                      if (!done) return;
                      if (error) return done(nullptr, error);
                      done(NewRewardedInterstitial(core.shared_from_this(), unit), nullptr);
                    });
}

void SandboxNetwork::LoadAppOpen(const std::string& unit, const AdRequest&,
                                 LoadCallback<AppOpenAd> done) {
  core_->LoadByUnit(AdKind::AppOpen, unit,
                    [unit, done = std::move(done)](SandboxCore& core, const LoadAdError* error) {
                      if (!done) return;
                      if (error) return done(nullptr, error);
                      // The ad is made at answer time, on the thread that delivers the answer;
                      // after a failure there is no object, only the error.
                      done(NewAppOpen(core.shared_from_this(), unit), nullptr);
                    });
}

void SandboxNetwork::AppLovinSetHasUserConsent(bool consent) {
  core_->RecordConsent(consent);
}

void SandboxNetwork::UseScenario(const AdScenario& scenario) {
  core_->UseScenario(scenario);
}

void SandboxNetwork::Configure(const std::string& unit, const UnitBehaviour& change) {
  core_->Configure(unit, change);
}

void SandboxNetwork::SetFill(const std::string& unit, double chance) {
  UnitBehaviour change;
  // 1.7 becomes 1 and -0.2 becomes 0. NaN fails both comparisons and ends up as 0 too.
  change.fill = chance > 1 ? 1 : (chance > 0 ? chance : 0);
  // Set to empty explicitly, as a script is consulted before the rate and would go on deciding
  // outcomes.
  change.sequence = std::vector<bool>{};
  core_->Configure(unit, change);
}

void SandboxNetwork::SetLatency(const std::string& unit, double seconds) {
  UnitBehaviour change;
  // Negative values and NaN count as 0. With min equal to max, ScheduleAnswerLocked takes no draw
  // for the latency, so a fixed latency uses less of the random stream than a range.
  const double s = seconds > 0 ? seconds : 0;
  change.latency = Latency{s, s};
  core_->Configure(unit, change);
}

void SandboxNetwork::SetManual(const std::string& unit, bool manual) {
  UnitBehaviour change;
  change.manual = manual;
  core_->Configure(unit, change);
}

UnitSettings SandboxNetwork::SettingsOf(const std::string& unit) const {
  return core_->SettingsOf(unit);
}

void SandboxNetwork::SetInitialization(std::vector<AdapterEntry> adapters, bool complete) {
  core_->SetInitialization(std::move(adapters), complete);
}

InitializationScenario SandboxNetwork::Initialization() const {
  return core_->Initialization();
}

std::vector<RequestRecord> SandboxNetwork::History(std::size_t since, std::size_t* next) const {
  return core_->History(since, next);
}

std::vector<RequestRecord> SandboxNetwork::Pending() const {
  return core_->Pending();
}

std::string SandboxNetwork::Complete(std::uint64_t id, bool fill, const std::string& error) {
  return core_->Complete(id, fill, error);
}

std::string SandboxNetwork::CompleteOldest(const std::string& unit, bool fill,
                                           const std::string& error) {
  return core_->CompleteOldest(unit, fill, error);
}

std::string SandboxNetwork::Raise(const std::string& unit, std::string_view event,
                                  const std::string& error, std::optional<double> value) {
  return core_->Raise(unit, event, error, value);
}

std::string SandboxNetwork::Close(bool withReward) {
  return core_->Close(withReward);
}

OnScreen SandboxNetwork::Showing() const {
  return core_->Showing();
}

ScreenCover SandboxNetwork::Cover() const { return core_->Cover(); }

std::vector<bool> SandboxNetwork::AppLovinConsentCalls() const {
  return core_->ConsentCalls();
}

int SandboxNetwork::InitializeCalls() const {
  return core_->InitializeCalls();
}

double SandboxNetwork::Now() const {
  return core_->Now();
}

void SandboxNetwork::AdvanceTime(double seconds) {
  core_->AdvanceTime(seconds);
}

void SandboxNetwork::Flush() {
  core_->Flush();
}

}  // namespace ads
