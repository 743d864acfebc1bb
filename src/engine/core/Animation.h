#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

// One clip of a legacy animation player: its name and how fast it plays (1 as made, 0 held).
struct AnimationState {
  std::string name;
  float speed = 1.f;
};

// The legacy animation player: a list of named states, each with its own speed. The renderer
// reads the speeds; game code sets them by state name.
class Animation : public Component {
 public:
  std::vector<AnimationState> states;

  AnimationState& AddState(std::string name, float speed = 1.f) {
    states.push_back({std::move(name), speed});
    return states.back();
  }
  // The state of that name, or none.
  AnimationState* State(std::string_view name) {
    for (AnimationState& s : states)
      if (s.name == name) return &s;
    return nullptr;
  }
  const AnimationState* State(std::string_view name) const { return const_cast<Animation*>(this)->State(name); }
};
