#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// An animation controller addressed by names: it keeps the latest triggers it was sent, bools,
// floats and a playback speed. The game's calls need no more, and the renderer animates a weapon
// from these by procedure.
//
// The trigger record is bounded: a weapon sends one trigger a shot, so a record kept forever
// would grow all mission long. The renderer and the tests only ever look at what came lately,
// so the record holds at least the last kKeptTriggers, oldest first, and a running count of all
// of them. Once it holds twice that many, the older half goes in one move: a trigger costs no
// more than a push on the common frame, and the storage stops growing after the first fill.
class KitAnimator : public Component {
 public:
  static constexpr std::size_t kKeptTriggers = 32;

  float speed = 1.f;

  void SetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;

  // The latest triggers sent (at least the last kKeptTriggers), oldest first.
  const std::vector<std::string>& triggers() const { return triggers_; }
  const std::string& lastTrigger() const;
  // Every trigger ever sent, including those no longer in the record.
  std::uint64_t triggerCount() const { return triggerCount_; }
  void ClearTriggers() { triggers_.clear(); }

 private:
  std::vector<std::string> triggers_;
  std::uint64_t triggerCount_ = 0;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
};
