#include "sdk/ads/AdSdk.h"

#include <atomic>

namespace ads {

namespace {

std::atomic<AdNetwork*> network{nullptr};
std::mutex executorMutex;
std::function<void(std::function<void()>)> post;

}  // namespace

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

std::string LoadAdError::ToString() const {
  return AdError::ToString() + (responseInfo.empty() ? "" : ", Response: " + responseInfo);
}

AdNetwork* Network() { return network.load(); }
void UseNetwork(AdNetwork* n) { network.store(n); }

void MainThreadExecutor::ExecuteInUpdate(std::function<void()> action) {
  std::lock_guard lock(executorMutex);
  if (post) post(std::move(action));
}

void MainThreadExecutor::Use(std::function<void(std::function<void()>)> p) {
  std::lock_guard lock(executorMutex);
  post = std::move(p);
}

}  // namespace ads
