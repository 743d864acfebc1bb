#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace ads {

// The sandbox network's own thread: it runs work at a time on the network's clock, in time
// order and, for equal times, in the order the work was handed in. Every answer and event of the
// network reaches the ad layer from here, never from the caller's thread, as a real network's
// callbacks do.
//
// The clock is either real (seconds since the thread was made) or stepped: a stepped clock stands
// still until Advance moves it, and while it moves the thread runs the work due on the way with
// the clock set to each piece's own time, so a reload scheduled by an answer lands where it
// would have in real time. Headless runs and tests step it with the game's frames and see the
// same deliveries every run.
//
// Work runs with no lock of this class held, so it may hand in more work. Stop joins the
// thread; work not yet run is dropped and later work is refused. Flush, Advance and Stop must not
// be called from the work itself: they wait for the thread they would be blocking.
class DeliveryThread {
 public:
  explicit DeliveryThread(bool stepped);
  ~DeliveryThread();
  DeliveryThread(const DeliveryThread&) = delete;
  DeliveryThread& operator=(const DeliveryThread&) = delete;

  bool stepped() const { return stepped_; }
  double Now() const;

  // Runs `work` on the thread once the clock reaches `due` (at once when it already has).
  void At(double due, std::function<void()> work);

  // Stepped clock: moves it on by `seconds` and returns when everything due by then has run.
  // A real clock is not moved.
  void Advance(double seconds);
  // Returns when nothing due by now is left to run.
  void Flush();

  void Stop();

 private:
  using Key = std::pair<double, std::uint64_t>;  // due, then the order handed in

  double RealNow() const;
  double HorizonLocked() const;
  bool CaughtUpLocked(double horizon) const;
  void Run();

  const bool stepped_;
  const std::chrono::steady_clock::time_point start_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;    // for the thread: new work, a later target, stop
  std::condition_variable caught_;  // for Flush and Advance: the thread has caught up
  std::map<Key, std::function<void()>> queue_;
  std::uint64_t handedIn_ = 0;
  double now_ = 0;     // stepped: the clock
  double target_ = 0;  // stepped: where Advance asked the clock to go
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above is set up
};

}  // namespace ads
