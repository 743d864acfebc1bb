#pragma once

#include "engine/core/Component.h"

class GameDialogs;
class GameObject;
class TimeController;

// "+10 seconds" for a rewarded video, offered where it can save the mission: on the failure
// dialog of a time-out, once per mission. The offer lives beside the dialog and watches it open.
//
// The reward closes the dialog, lets the game run again, opens the mission's result again (so a
// win shows the success dialog) and gives the timer its ten seconds (starton_failtime). With no
// video loaded the dialog says so and stays, and a video is asked for. A second time-out asks
// for the failure dialog as the first did; it opens without the offer.
class ExtraTimeOffer : public Component {
 public:
  ExtraTimeOffer();

  GameDialogs* dialogs = nullptr;
  TimeController* timer = nullptr;
  GameObject* offer = nullptr;    // the button on the failure dialog
  GameObject* noVideo = nullptr;  // said in its place when no video is loaded
  bool used = false;              // the extra time was given this mission

  void Update() override;
  // The offer's button.
  void WatchForExtraTime();

 private:
  void Rewarded();
  bool wasOpen_ = false;
};
