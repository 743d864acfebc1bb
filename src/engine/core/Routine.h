#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

class Component;

// What a suspended routine waits for. The routine scheduler checks it once per frame, after
// Update; every wait lasts at least until the next frame.
struct WaitScaled { double until; };      // scaled game time
struct WaitRealtime { double until; };    // real time
struct WaitFrame {};                      // the next frame
struct WaitCondition { std::function<bool()> done; };
struct RoutineState;
struct WaitRoutine { std::shared_ptr<RoutineState> child; };
using RoutineWait = std::variant<WaitFrame, WaitScaled, WaitRealtime, WaitCondition, WaitRoutine>;

// Shared between the scheduler and handles; `finished` once the routine ended or was stopped.
struct RoutineState {
  bool finished = false;
};
using RoutineHandle = std::shared_ptr<RoutineState>;

// A waiting routine: a C++20 coroutine that returns Routine and suspends with
// `co_await WaitForSeconds{s}`, `WaitForSecondsRealtime{s}`, `NextFrame{}`, `WaitUntil{f}` or by
// awaiting another Routine (which then runs as a routine of the same component).
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    long long suspendedAtFrame = 0;
    Component* owner = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine starts it for the awaiting routine's component and waits for its end; the
  // awaiting routine goes on in the same frame the awaited one ends (at once, if it never waits).
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace routine_detail {
void Suspend(Routine::Handle h, RoutineWait wait);
double ScaledNow();
double RealNow();
}  // namespace routine_detail

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Suspend(h, WaitScaled{routine_detail::ScaledNow() + seconds});
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Suspend(h, WaitRealtime{routine_detail::RealNow() + seconds});
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { routine_detail::Suspend(h, WaitFrame{}); }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { routine_detail::Suspend(h, WaitCondition{condition}); }
  void await_resume() const noexcept {}
};
