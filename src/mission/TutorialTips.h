#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Image;
class KitInput;
class Text;

// The tutorial's help pages shown as short tips, one at a time, so that they never stand over
// the fight. Of the pages the level's step has switched on (TutorialController), the first the
// player has not yet done shows; once the player does what it teaches, and it has been up long
// enough to be read, it fades, and the next page of the step comes up. What the player did
// before a tip came up does not count: each tip waits for its own action. A step whose pages are
// all done shows nothing more.
class TipQueue {
 public:
  static constexpr int kTips = 8;
  static constexpr float kLeastShown = 1.5f;  // seconds a tip stays up, even when done at once
  static constexpr float kFadeIn = 0.25f;
  static constexpr float kFadeOut = 0.6f;

  // One frame of `dt` seconds: `on` is which pages the step shows, `doneNow` which tips' actions
  // the player did this frame.
  void Advance(std::bitset<kTips> on, std::bitset<kTips> doneNow, float dt);

  int shown() const { return current_; }  // the tip on screen, -1 for none
  float alpha() const;                     // how strongly it shows, 0 to 1
  bool finished(int tip) const { return finished_.test(static_cast<std::size_t>(tip)); }

 private:
  void Next(std::bitset<kTips> on);

  std::bitset<kTips> finished_;
  int current_ = -1;
  bool done_ = false;  // the shown tip's action has been done
  float shownFor_ = 0, fading_ = 0;
};

// What each page teaches, by page index: the action that, done while its tip shows, ends it.
enum class TipAction { Move, Look, Fire, Aim, Reload, Jump, Crouch, Grenade };

// The tips on the mission's screen. Each page (TutorialController's, switched by its step) holds
// one card that this component shows, fades and hides; the page objects themselves stay as the
// step left them. A card names the keys at a desktop and the on-screen controls on a touch
// screen, and follows a touch screen that turns up during play.
class TutorialTips : public Component {
 public:
  struct Tip {
    GameObject* page = nullptr;  // switched by the tutorial's step
    GameObject* card = nullptr;  // under the page: what shows
    Text* text = nullptr;
    std::string desktopText, touchText;
  };
  std::array<Tip, TipQueue::kTips> tips{};

  // Walking this long, or turning the view this far, does the move or the look tip.
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kLookDegrees = 25.f;

  void Update() override;
  const TipQueue& queue() const { return queue_; }

 private:
  std::bitset<TipQueue::kTips> Watch(float dt);
  void Show();
  void Tint(std::size_t tip, float alpha);

  TipQueue queue_;
  // Each card's colours and their full alphas, gathered at the first frame.
  struct Shade {
    Color* color;
    float alpha;
  };
  std::array<std::vector<Shade>, TipQueue::kTips> shades_;
  bool gathered_ = false;
  KitInput* input_ = nullptr;
  int watching_ = -1;  // the tip whose action the counters below measure
  float moved_ = 0, turned_ = 0;
  bool grenadePulled_ = false;
  bool haveView_ = false;
  Vector3 lastView_ = Vector3::zero();
};
