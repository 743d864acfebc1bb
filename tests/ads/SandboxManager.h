#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/MediationHandler.h"
#include "ads/VRK_AdIDs.h"
#include "engine/content/ContentFile.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Logging.h"
#include "game/Constantss.h"
#include "sdk/Device.h"
#include "sdk/ads/AdScenario.h"
#include "sdk/ads/SandboxNetwork.h"

// The manager on its start scene, with the game's other scenes after it in the build list,
// against the sandbox network, as the game runs it headless: a stepped network clock moved by
// the frames, every unit manual (a request waits until the test answers it), the SDK's answers
// handed to the main thread and handled on the next frame. The fixture leaves the manager ready,
// with its first requests out and unanswered. Ad units are "live:<field of AdmobId>".
// How the sandbox words an unfilled request with the error "Out of ads.", up to its account of
// what the mediation tried (which names the request's number): a line is checked by its start.
inline const std::string kOutOfAds = "Code: 3, Domain: sandbox, Message: Out of ads.";
inline bool StartsWith(const std::string& line, const std::string& start) { return line.rfind(start, 0) == 0; }

class SandboxManagerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  SandboxManagerTest() {
    ProcessStart::ResetAll();

    ads::SandboxNetwork::Options options;
    const ContentFile file = ContentFile::Parse(R"({"units": {"*": {"manual": true}}})", "scenario.json");
    options.scenario = ads::ReadAdScenario(file.Root());
    options.steppedClock = true;
    options.random = &random_;
    network = std::make_unique<ads::SandboxNetwork>(std::move(options));
    ads::UseNetwork(network.get());
    ads::MainThreadExecutor::Use([this](std::function<void()> f) { engine.mainThread().Post(std::move(f)); });
    engine.SetPlatformClock([this](double dt) { network->AdvanceTime(dt); });

    engine.AddScene("Start", [this](Scene& s) {
      manager = s.CreateRoot("AdmobAdsManager")->AddComponent<AdmobAdsManager>();
      for (std::string_view field : AdmobId::FieldNames())
        *manager->AndroidAdmob_ID.Find(field) = "live:" + std::string(field);
    });
    // The game's later scenes, empty: what some steps do depends on the active scene's index.
    for (const char* name : {"MainMenu", "WeaponSlection", "GamePlay", "Training"}) engine.AddScene(name, nullptr);
    engine.Boot();
    Frame();  // the manager starts the SDK
    Frame();  // initialisation completes: the first loads go out
  }
  ~SandboxManagerTest() override {
    ads::UseNetwork(nullptr);
    network.reset();  // no answer may reach the manager once the engine goes
    ads::MainThreadExecutor::Use(nullptr);
  }

  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  // Makes the scene of that build index the active one; the manager comes along.
  void EnterScene(int buildIndex) {
    SceneManager::LoadScene(buildIndex);
    Frame();
  }
  static std::string Unit(std::string_view field) { return "live:" + std::string(field); }

  // Answers the oldest pending request of the unit; the manager hears it on the next frame.
  void Answer(std::string_view field, bool fill, const std::string& error = "") {
    ASSERT_EQ(network->CompleteOldest(Unit(field), fill, error), "") << field;
    Frame();
  }
  // The pending requests of one kind (interstitials unless named), by field, oldest first.
  std::vector<std::string> Pending(ads::AdKind kind = ads::AdKind::Interstitial) const {
    std::vector<std::string> fields;
    for (const ads::RequestRecord& r : network->Pending())
      if (r.kind == kind) fields.push_back(r.unit.substr(5));
    return fields;
  }
  // Requests of one kind (interstitials unless named) made since the last call, by field; the
  // other kinds' requests since then are passed over.
  std::vector<std::string> NewRequests(ads::AdKind kind = ads::AdKind::Interstitial) {
    std::vector<std::string> fields;
    for (const ads::RequestRecord& r : network->History(requestsSeen_, &requestsSeen_))
      if (r.kind == kind) fields.push_back(r.unit.substr(5));
    return fields;
  }
  // Every banner view made and not destroyed, oldest first, with its unit as a field name.
  std::vector<ads::ShownBanner> Banners() const {
    std::vector<ads::ShownBanner> banners = network->Showing().banners;
    for (ads::ShownBanner& b : banners) b.unit = b.unit.substr(5);
    return banners;
  }
  // The fields of the banners on screen (asked to show and holding an ad), oldest first.
  std::vector<std::string> VisibleBanners() const {
    std::vector<std::string> fields;
    for (const ads::ShownBanner& b : Banners())
      if (b.visible) fields.push_back(b.unit);
    return fields;
  }
  // Lines logged and events reported since the last call.
  std::vector<std::string> NewLines() { return Logging::Lines(linesSeen_, &linesSeen_); }
  std::vector<AdmobGAEvents> NewReports() {
    auto reported = AdmobGA_Helper::Reported(reportsSeen_);
    reportsSeen_ = AdmobGA_Helper::ReportedCount();
    return reported;
  }
  void Forget() {
    NewRequests();
    NewLines();
    NewReports();
  }
  // The unit of the full-screen ad on screen; empty when none is.
  std::string OnScreen() const {
    const auto shown = network->Showing().fullscreen;
    return shown ? shown->unit.substr(5) : "";
  }
  // The player closes the ad on screen; the manager hears it on the next frame.
  void CloseAd() {
    ASSERT_EQ(network->Close(false), "");
    Frame();
  }
  // Every log line of `expected` appears in `lines` in this order (others may come between).
  static ::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                            const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (const std::string& line : lines)
      if (at < expected.size() && line == expected[at]) ++at;
    if (at == expected.size()) return ::testing::AssertionSuccess();
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return ::testing::AssertionFailure() << "missing \"" << expected[at] << "\" in:" << all;
  }

  RandomStream random_{0x1d7e5};
  Engine engine;
  std::unique_ptr<ads::SandboxNetwork> network;
  AdmobAdsManager* manager = nullptr;

 private:
  std::size_t requestsSeen_ = 0, linesSeen_ = 0, reportsSeen_ = 0;
};
