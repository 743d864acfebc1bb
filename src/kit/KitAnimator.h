#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// An animation controller addressed by names: it keeps the triggers it was sent, bools, floats
// and a playback speed. The game's calls need no more, and the renderer animates a weapon from
// these by procedure.
class KitAnimator : public Component {
 public:
  float speed = 1.f;

  void SetTrigger(const std::string& name) { triggers_.push_back(name); }
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;

  // Every trigger sent, oldest first; the renderer and tests read it.
  const std::vector<std::string>& triggers() const { return triggers_; }
  const std::string& lastTrigger() const;
  void ClearTriggers() { triggers_.clear(); }

 private:
  std::vector<std::string> triggers_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
};
