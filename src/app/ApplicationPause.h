#pragma once

#include <functional>
#include <utility>

#include "sdk/ads/SandboxTypes.h"

// The one place that tells the game it lost the screen or got it back.
//
// On a phone the system pauses the application while a full-screen ad covers it and resumes it
// when the ad goes; the game's ad rules lean on that (the manager's return to the foreground after
// an ad of its own) and so does its sound. The sandbox network draws its ads inside our own window,
// or nowhere when headless, so nothing would tell the game: the app looks at the network's cover
// as every frame begins (`Watch`) and raises the pause and the resume itself. QA's console stands
// for the player leaving the game and coming back (`FromConsole`, the request app.pause).
//
// The rule between the two. The console is delivered as asked, always, and from then on the
// application is where QA put it. A full-screen ad pauses only a running application and resumes
// only the pause it made itself: an ad that opens while QA holds the application paused sends
// nothing, and once QA sent either event while an ad's pause stood, that ad's close sends nothing.
// So an ad gives the application at most one pause and then its resume, and never repeats what the
// application last heard. A view that came and went between two looks is a pause and a resume in
// the same frame, as the phone would have sent them.
class ApplicationPause {
 public:
  // `deliver` raises the event in the game (Engine::SendApplicationPause).
  explicit ApplicationPause(std::function<void(bool paused)> deliver) : deliver_(std::move(deliver)) {}

  // Once a frame, with the network's cover as it is now.
  void Watch(const ads::ScreenCover& now);
  // QA's app.pause.
  void FromConsole(bool paused);

  bool paused() const { return paused_; }      // what the application last heard
  bool heldByAd() const { return heldByAd_; }  // and it was a full-screen ad's pause

 private:
  void AdCame();
  void AdWent();
  void Send(bool paused);

  std::function<void(bool)> deliver_;
  ads::ScreenCover seen_;
  bool paused_ = false;
  bool heldByAd_ = false;
};
