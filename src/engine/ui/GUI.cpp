#include "engine/ui/GUI.h"

#include <utility>

#include "engine/core/Time.h"

namespace {

struct Drawn {
  long long frame = -1;
  std::vector<GUILabel> labels;
};

Drawn& Current() {
  static Drawn drawn;
  return drawn;
}

// Labels left from an earlier frame go before the first label, or the first look, of a new one.
Drawn& ForThisFrame() {
  Drawn& d = Current();
  if (d.frame != Time::frameCount) {
    d.labels.clear();  // keeps its storage: a steady overlay allocates nothing per frame
    d.frame = Time::frameCount;
  }
  return d;
}

}  // namespace

void GUI::Label(GUIRect rect, std::string text, GUIStyle style) {
  ForThisFrame().labels.push_back({rect, std::move(text), style});
}

const std::vector<GUILabel>& GUI::Labels() { return ForThisFrame().labels; }

void GUI::ResetForProcessStart() { Current() = Drawn{}; }
