#pragma once

#include <functional>
#include <vector>

// What a button, toggle or slider calls when the player uses it: the operations the scene wired
// to it, in the order they were added.
template <class... Args>
class Event {
 public:
  void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    // A listener may add listeners (or load a scene); call the ones present at the press.
    const auto snapshot = listeners_;
    for (const auto& l : snapshot) l(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};
