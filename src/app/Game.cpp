#include "app/Game.h"

#include <iostream>

#include "app/DataFolder.h"
#include "app/GameSounds.h"
#include "engine/content/ContentFile.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Random.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "scenes/BuildList.h"
#include "scenes/DeveloperOptions.h"
#include "scenes/GameContent.h"
#include "sdk/Device.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/notifications/DueReminders.h"

namespace fs = std::filesystem;

Game::Game(const Options& options) {
  ProcessStart::ResetAll();

  dataFolder_ = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
  PrepareDataFolder(dataFolder_);

  // The previous run's log is kept beside the new one, for the report of a crash.
  const fs::path logPath = dataFolder_ / "debug.log";
  std::error_code ec;
  if (fs::exists(logPath, ec)) fs::rename(logPath, dataFolder_ / "debug-prev.log", ec);
  logFile_ = std::make_shared<std::ofstream>(logPath, std::ios::out | std::ios::trunc);
  if (!*logFile_) throw StartupError("cannot write the debug log " + logPath.string());
  Logging::AddSink([file = logFile_](std::string_view line) {
    *file << line << '\n';
    file->flush();
  });
  if (options.logStdout && !options.automation)
    Logging::AddSink([](std::string_view line) { std::cout << line << '\n' << std::flush; });

  try {
    prefs_ = PrefsStore::Open(dataFolder_);
  } catch (const PrefsStartupError& e) {
    throw StartupError(e.what());
  }
  PlayerPrefs::Use(prefs_.get());
  try {
    notifications_ = notifications::NotificationStore::Open(dataFolder_);
  } catch (const notifications::StoreError& e) {
    throw StartupError(e.what());
  }
  notifications::Use(notifications_.get());

  if (options.seed) Random::InitState(*options.seed);
  const fs::path contentDir = options.contentDir.empty() ? fs::path(REDMARCH_DEFAULT_CONTENT_DIR) : options.contentDir;
  std::shared_ptr<const GameContent> content;
  ads::AdScenario scenario;
  try {
    content = std::make_shared<const GameContent>(LoadGameContent(contentDir));
    scenario = options.adsScenario.empty()
                   ? content->adNetwork
                   : ContentFile::LoadOrThrow(options.adsScenario, options.adsScenario.string(), ads::ReadAdScenario);
  } catch (const ContentError& e) {
    throw StartupError(std::string("the content has mistakes:\n") + e.what());
  }
  // Before any scene is built: scenes take their clips from the library as they are built, and
  // every way of running the game must time the same sounds.
  GenerateGameSounds(content->kit);
  Analytics::UseFile(dataFolder_ / "analytics.log");
  engine_ = std::make_unique<Engine>();
  // The ad SDK answers on its own threads; the manager's handlers queue their work here.
  ads::MainThreadExecutor::Use([queue = &engine_->mainThread()](std::function<void()> work) {
    queue->Post(std::move(work));
  });
  StartAdNetwork(options, std::move(scenario));
  DeveloperOptions::showFrameTime = options.showFrameTime;
  RegisterScenes(*engine_, std::move(content));
  RegisterGameState();
  engine_->Boot();
}

void Game::StartAdNetwork(const Options& options, ads::AdScenario scenario) {
  ads::SandboxNetwork::Options o;
  o.scenario = std::move(scenario);
  const bool stepped = options.headless || options.automation;
  o.steppedClock = stepped;
  o.headless = options.headless;
  adNetwork_ = std::make_unique<ads::SandboxNetwork>(std::move(o));
  ads::UseNetwork(adNetwork_.get());
  if (stepped)
    engine_->SetPlatformClock([network = adNetwork_.get()](double realDt) { network->AdvanceTime(realDt); });
  // Window and headless alike: the game is paused under a full-screen ad, as on a phone.
  applicationPause_ = std::make_unique<ApplicationPause>([engine = engine_.get()](bool paused) {
    engine->SendApplicationPause(paused);
  });
  engine_->SetPlatformEvents([this] {
    applicationPause_->Watch(adNetwork_->Cover());
    DeliverDueReminders();
  });
}

void Game::DeliverDueReminders() {
  // About once a second of the phone's clock, and at once when a tool set the clock back.
  const auto now = Device::utcNow();
  if (now >= lastReminderCheck_ && now - lastReminderCheck_ < std::chrono::seconds(1)) return;
  lastReminderCheck_ = now;
  notifications::DeliverDueReminders(*notifications_, now, "game");
}

Game::~Game() {
  // The network's thread goes first: nothing may hand work to an engine that is going.
  ads::UseNetwork(nullptr);
  if (engine_) engine_->SetPlatformEvents(nullptr);
  adNetwork_.reset();
  ads::MainThreadExecutor::Use(nullptr);
  engine_.reset();  // components may still write settings as they go
  PlayerPrefs::Use(nullptr);
  notifications::Use(nullptr);
  Logging::ResetForProcessStart();
}
