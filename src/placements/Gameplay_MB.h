#pragma once

#include "engine/core/ProcessStart.h"
#include "placements/AdPlacement.h"

class FieldTable;

// Sits on the mission panel and freshens the banners now and then rather than on every opening:
// all copies share one count, so only every third opening in the whole run (the first, fourth,
// seventh, ...) throws away the medium banner the player has seen, checks the small banner for a
// better-paying ad, and 6 s later puts the small banner back up at the top.
//
// The 6 s are a delayed call in scaled game time: while the game is frozen the banner waits.
class Gameplay_MB : public AdPlacement {
 public:
  // What tools read by name, "Gameplay_MB.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  Gameplay_MB();

  // Where the run stands in the cycle of three, shared by every copy: 0 means the next opening
  // freshens the banners.
  static inline int dsty_MRban = 0;
  int val = 0;  // the count as this copy found it when last enabled

  void OnEnable() override;

  // The delayed end of a freshening: the small banner hidden and shown again at the top.
  void ShowSmallBannerAgain();

  static void ResetForProcessStart() { dsty_MRban = 0; }

 private:
  void RefreshBanners();
};

inline const ProcessStart::Registrar kGameplay_MBStart{ProcessStart::Ring::Game, "Gameplay_MB",
                                                       &Gameplay_MB::ResetForProcessStart};
