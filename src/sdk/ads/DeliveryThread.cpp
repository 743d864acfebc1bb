#include "sdk/ads/DeliveryThread.h"

#include <algorithm>

namespace ads {

namespace {

// Far enough for any wait the network schedules, near enough that the steady clock's tick count
// cannot overflow when it is added to the start time.
constexpr double kFurthest = 1e9;

}  // namespace

DeliveryThread::DeliveryThread(bool stepped)
    : stepped_(stepped), start_(std::chrono::steady_clock::now()), thread_([this] { Run(); }) {}

DeliveryThread::~DeliveryThread() {
  Stop();
}

double DeliveryThread::RealNow() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double DeliveryThread::Now() const {
  std::lock_guard lock(mutex_);
  return stepped_ ? now_ : RealNow();
}

double DeliveryThread::HorizonLocked() const {
  return stepped_ ? target_ : RealNow();
}

bool DeliveryThread::CaughtUpLocked(double horizon) const {
  if (stopping_) return true;
  if (running_) return false;
  if (stepped_ && now_ < target_) return false;
  return queue_.empty() || queue_.begin()->first.first > horizon;
}

void DeliveryThread::At(double due, std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;  // `work` is dropped after the lock is released
    queue_.emplace(Key{std::min(due, kFurthest), handedIn_++}, std::move(work));
  }
  wake_.notify_one();
}

void DeliveryThread::Advance(double seconds) {
  std::unique_lock lock(mutex_);
  if (stepped_ && seconds > 0) target_ = std::min(target_ + seconds, kFurthest);
  wake_.notify_one();
  const double horizon = HorizonLocked();
  caught_.wait(lock, [&] { return CaughtUpLocked(horizon); });
}

void DeliveryThread::Flush() {
  std::unique_lock lock(mutex_);
  const double horizon = HorizonLocked();
  caught_.wait(lock, [&] { return CaughtUpLocked(horizon); });
}

void DeliveryThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  caught_.notify_all();
  if (thread_.joinable()) thread_.join();
  std::map<Key, std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(queue_);
  }
  // `dropped` goes here, outside the lock: its work may hold the last reference to an ad
  // object, whose handlers are destroyed with it.
}

void DeliveryThread::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const double horizon = HorizonLocked();
    if (queue_.empty() || queue_.begin()->first.first > horizon) {
      if (stepped_) now_ = target_;
      caught_.notify_all();
      if (stepped_ || queue_.empty()) {
        wake_.wait(lock);
      } else {
        const std::chrono::duration<double> due(queue_.begin()->first.first);
        wake_.wait_until(
            lock, start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(due));
      }
      continue;
    }
    const auto next = queue_.begin();
    if (stepped_) now_ = std::max(now_, next->first.first);
    std::function<void()> work = std::move(next->second);
    queue_.erase(next);
    running_ = true;
    lock.unlock();
    work();
    work = nullptr;  // its captures go before the lock is taken again
    lock.lock();
    running_ = false;
  }
  caught_.notify_all();
}

}  // namespace ads
