#pragma once

#include "placements/AdPlacement.h"

class Button;
class FieldTable;
class Text;

// The double-cash panel of the mission result screens. Each time it opens it shows what the level
// paid and adds that to the running total; its button asks the ad manager for a rewarded video,
// with a visible countdown while one is fetched, and the reward credits three times the level
// cash to the total, once per opening.
//
// The result screen holds the game speed at 0, so every wait of the countdown is in real time.
// The countdown never waits for the reward: the manager calls GiveReward whenever the player has
// earned it, possibly while the cover is still counting, possibly after the panel has gone (the
// callback then does nothing).
class GiveRewardvideoAd : public AdPlacement {
 public:
  // What tools read by name, "GiveRewardvideoAd.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  GiveRewardvideoAd();

  GameObject* LoadingPanel = nullptr;        // cover shown while a video is fetched
  GameObject* loadCircle = nullptr;          // spinner on the cover
  GameObject* internetprob = nullptr;        // "no internet connection" message
  GameObject* loadingVideoText = nullptr;    // "loading a video" message
  GameObject* videoLoadingFailed = nullptr;  // "no video available" message
  Text* LoadingCounterText = nullptr;        // countdown digit on the cover
  Text* currRewardText = nullptr;            // cash the level paid
  Text* NewRewardText = nullptr;             // cash the video paid
  Text* TotalCash = nullptr;                 // running total
  GameObject* LevelReward = nullptr;         // block with the level's normal reward
  GameObject* NewReward = nullptr;           // block with the video's reward
  Button* RewardButton = nullptr;            // "more cash for a video"
  // True until one reward has been paid since the panel was last enabled.
  bool OneTimeReward = true;

  void OnEnable() override;

  void WatchRevardVideo();
  void GiveReward();

 private:
  Routine videoReward();
  // Shuts the cover (or the block) `shut` down and brings the medium banner back if the policy
  // wants it inside game play.
  void CloseDown(GameObject* shut);
};
