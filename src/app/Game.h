#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/ApplicationPause.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "sdk/ads/SandboxNetwork.h"
#include "sdk/notifications/NotificationStore.h"

// One run of the game: data folder, debug log, stored settings, the engine with the build list,
// booted into the start scene (which the first frame creates). Throws StartupError when the
// game cannot start.
class Game {
 public:
  explicit Game(const Options& options);
  ~Game();

  Engine& engine() { return *engine_; }
  PrefsStore& prefs() { return *prefs_; }
  // The ad network behind the SDK interface: the sandbox, on a stepped clock in headless and
  // scripted runs so their answers come at the same frames every time.
  ads::SandboxNetwork* adNetwork() { return adNetwork_.get(); }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // Who pauses and resumes the application: a full-screen ad of the network as each frame
  // begins, and QA's console.
  ApplicationPause& applicationPause() { return *applicationPause_; }
  // The phone's local-notification service, kept in the data folder; what falls due while the
  // game runs is delivered by it, checked about once a second of the phone's clock.
  notifications::NotificationStore& notifications() { return *notifications_; }

 private:
  void StartAdNetwork(const Options& options, ads::AdScenario scenario);
  void DeliverDueReminders();

  std::filesystem::path dataFolder_;
  std::shared_ptr<std::ofstream> logFile_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ads::SandboxNetwork> adNetwork_;
  std::unique_ptr<ApplicationPause> applicationPause_;
  std::unique_ptr<notifications::NotificationStore> notifications_;
  std::chrono::system_clock::time_point lastReminderCheck_{};
};
