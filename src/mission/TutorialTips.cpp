/*
 * Picks one help tip at a time, judges when the player has done it, and fades its card in and out.
 * Each frame Update reads which pages are active, Watch turns input and camera motion into a set
 * of done actions, TipQueue::Advance moves the queue on, and Show applies the result to the cards.
 * Watch measures against the tip the queue held before Advance, so its counters restart on the
 * frame after a change.
 */
#include "mission/TutorialTips.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchOnly.h"
#include "kit/KitInput.h"

void TipQueue::Advance(std::bitset<kTips> on, std::bitset<kTips> doneNow, float dt) {
  // A page the step has switched off takes its tip with it, done or not.
  if (current_ >= 0 && !on.test(static_cast<std::size_t>(current_))) current_ = -1;
  if (current_ < 0) Next(on);
  if (current_ < 0) return;
  shownFor_ += dt;
  // The action is remembered once seen, so a single frame of it is enough. Done at 0.2 s, the tip
  // still waits until 1.5 s, then fades for 0.6 s and gives way at about 2.1 s.
  if (doneNow.test(static_cast<std::size_t>(current_))) done_ = true;
  if (done_ && shownFor_ >= kLeastShown) fading_ += dt;
  if (fading_ < kFadeOut) return;
  finished_.set(static_cast<std::size_t>(current_));
  current_ = -1;
  Next(on);
}

void TipQueue::Next(std::bitset<kTips> on) {
  for (int tip = 0; tip < kTips; ++tip) {
    const auto at = static_cast<std::size_t>(tip);
    // A finished tip stays finished even if its page comes on again; one cut short by its page
    // going off is not marked and later starts afresh.
    if (!on.test(at) || finished_.test(at)) continue;
    current_ = tip;
    done_ = false;
    shownFor_ = fading_ = 0;
    return;
  }
}

float TipQueue::alpha() const {
  if (current_ < 0) return 0;
  return std::clamp(shownFor_ / kFadeIn, 0.f, 1.f) * std::clamp(1.f - fading_ / kFadeOut, 0.f, 1.f);
}

void TutorialTips::Update() {
  if (!gathered_) {
    gathered_ = true;
    for (std::size_t t = 0; t < tips.size(); ++t) {
      if (!tips[t].card) continue;
      // The full alphas must be read before the first Tint, or a faded value would be kept as
      // full.
      for (Image* image : tips[t].card->GetComponentsInChildren<Image>(true)) shades_[t].push_back({&image->color, image->color.a});
      for (Text* text : tips[t].card->GetComponentsInChildren<Text>(true)) shades_[t].push_back({&text->color, text->color.a});
    }
  }
  std::bitset<TipQueue::kTips> on;
  for (std::size_t t = 0; t < tips.size(); ++t) on.set(t, tips[t].page && tips[t].page->activeSelf());
  queue_.Advance(on, Watch(Time::deltaTime), Time::deltaTime);
  Show();
}

// What the player did this frame towards the tip on screen. The kit's input is read both as the
// keys left it and as the on-screen buttons hold it, whichever of the two the kit has merged yet.
std::bitset<TipQueue::kTips> TutorialTips::Watch(float dt) {
  std::bitset<TipQueue::kTips> done;
  if (queue_.shown() != watching_) {
    watching_ = queue_.shown();
    moved_ = turned_ = 0;
    grenadePulled_ = false;
  }
  if (!input_) input_ = FindObjectOfType<KitInput>();
  if (input_ && watching_ >= 0) {
    const KitInputState& a = input_->state;
    const KitInputState& b = input_->onScreen;
    const auto any = [&](bool KitInputState::*held) { return a.*held || b.*held; };
    const float walk = std::max({std::abs(a.moveX), std::abs(a.moveY), std::abs(b.moveX), std::abs(b.moveY)});
    if (walk > 0.3f) moved_ += dt;
    const bool grenade = any(&KitInputState::grenadeHeld);
    const bool thrown = grenadePulled_ && !grenade;
    grenadePulled_ = grenadePulled_ || grenade;
    done.set(static_cast<std::size_t>(TipAction::Move), moved_ >= kMoveSeconds);
    done.set(static_cast<std::size_t>(TipAction::Fire), any(&KitInputState::fireHeld));
    done.set(static_cast<std::size_t>(TipAction::Aim), any(&KitInputState::aimHeld));
    done.set(static_cast<std::size_t>(TipAction::Reload), any(&KitInputState::reloadPress));
    done.set(static_cast<std::size_t>(TipAction::Jump), any(&KitInputState::jumpPress));
    done.set(static_cast<std::size_t>(TipAction::Crouch), any(&KitInputState::crouchHeld));
    done.set(static_cast<std::size_t>(TipAction::Grenade), thrown);
  }
  // Looking is judged by the view itself, which a mouse and a finger turn by different units.
  if (const Camera* camera = Camera::main()) {
    const Vector3 view = camera->transform().forward();
    // If the camera first appears with a tip already up, lastView_ is still zero: the dot product
    // of 0 would read as a 90 degree turn, past the 25 needed.
    if (haveView_ && watching_ >= 0) {
      // Clamped because rounding can carry the cosine past 1, where acos gives NaN.
      const float cosine = std::clamp(Vector3::Dot(view, lastView_), -1.f, 1.f);
      turned_ += std::acos(cosine) * Mathf::Rad2Deg;
    }
    lastView_ = view;
    haveView_ = true;
  }
  done.set(static_cast<std::size_t>(TipAction::Look), turned_ >= kLookDegrees);
  return done;
}

void TutorialTips::Show() {
  for (std::size_t t = 0; t < tips.size(); ++t) {
    Tip& tip = tips[t];
    if (!tip.card) continue;
    const bool shown = queue_.shown() == static_cast<int>(t);
    if (tip.card->activeSelf() != shown) tip.card->SetActive(shown);
    if (!shown) continue;
    Tint(t, queue_.alpha());
    if (tip.text) {
      const std::string& wanted = TouchOnly::shown ? tip.touchText : tip.desktopText;
      if (tip.text->text != wanted) tip.text->text = wanted;
    }
  }
}

// Scales from the stored full alpha, since scaling the current one would compound: 0.8 at half
// strength stays 0.4 each frame instead of falling to 0.2 on the next.
void TutorialTips::Tint(std::size_t tip, float alpha) {
  for (const auto& [color, full] : shades_[tip]) color->a = full * alpha;
}
