#include "app/ApplicationPause.h"

#include "engine/log/Logging.h"

void ApplicationPause::Watch(const ads::ScreenCover& now) {
  const bool newView = now.views != seen_.views;
  // The network shows one full-screen ad at a time: a new view means the one seen has gone.
  if (seen_.covered && (newView || !now.covered)) AdWent();
  if (newView) {
    AdCame();
    if (!now.covered) AdWent();
  }
  seen_ = now;
}

void ApplicationPause::FromConsole(bool paused) {
  heldByAd_ = false;
  Send(paused);
}

void ApplicationPause::AdCame() {
  if (paused_) return;
  Logging::Log("The application is paused: a full-screen ad took the screen");
  heldByAd_ = true;
  Send(true);
}

void ApplicationPause::AdWent() {
  if (!heldByAd_) return;
  Logging::Log("The application is resumed: the full-screen ad gave the screen back");
  heldByAd_ = false;
  Send(false);
}

void ApplicationPause::Send(bool paused) {
  paused_ = paused;
  if (deliver_) deliver_(paused);
}
