#include "sdk/ads/AdSdk.h"

#include <atomic>

#include "engine/log/Logging.h"

namespace ads {

void OncePerShow::NewShow() {
  std::lock_guard lock(mutex_);
  rewarded_ = false;
  closed_ = false;
}

bool OncePerShow::Pass(Event event, const std::string& unit) {
  {
    std::lock_guard lock(mutex_);
    bool& seen = event == Event::Reward ? rewarded_ : closed_;
    if (!seen) {
      seen = true;
      return true;
    }
  }
  const char* what =
      event == Event::Reward ? "reward" : (event == Event::Close ? "close" : "dismissal");
  Logging::Log("ads sdk: dropped a repeated " + std::string(what) + " of unit " + unit);
  return false;
}

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

std::string LoadAdError::ToString() const {
  const std::string base = AdError::ToString();
  return responseInfo.empty() ? base : base + " Response info: " + responseInfo;
}

namespace {

std::atomic<AdNetwork*> network{nullptr};

// The hand-off to the main thread. Until the app wires it, actions wait here, so an answer that
// beats the wiring is not lost. The lock is held while handing over, which keeps one total
// order of actions across threads; the post function must therefore not post itself.
struct Executor {
  std::mutex mutex;
  std::function<void(std::function<void()>)> post;
  std::vector<std::function<void()>> waiting;
};

Executor& TheExecutor() {
  static Executor executor;
  return executor;
}

}  // namespace

AdNetwork* Network() {
  return network.load();
}

void UseNetwork(AdNetwork* n) {
  network.store(n);
}

void MainThreadExecutor::ExecuteInUpdate(std::function<void()> action) {
  Executor& e = TheExecutor();
  std::lock_guard lock(e.mutex);
  if (e.post) {
    e.post(std::move(action));
  } else {
    e.waiting.push_back(std::move(action));
  }
}

void MainThreadExecutor::Use(std::function<void(std::function<void()>)> post) {
  Executor& e = TheExecutor();
  std::lock_guard lock(e.mutex);
  e.post = std::move(post);
  if (!e.post) return;
  std::vector<std::function<void()>> waiting;
  waiting.swap(e.waiting);
  for (auto& action : waiting) e.post(std::move(action));
}

void MainThreadExecutor::ResetForProcessStart() {
  std::vector<std::function<void()>> dropped;
  std::function<void(std::function<void()>)> post;
  Executor& e = TheExecutor();
  std::lock_guard lock(e.mutex);
  dropped.swap(e.waiting);
  post.swap(e.post);
}

}  // namespace ads
