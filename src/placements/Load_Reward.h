#pragma once

#include "engine/core/Object.h"
#include "placements/AdPlacement.h"

class FieldTable;

// An ad break between two panels. Enabled with the network up, it loads an interstitial, shows
// one 2 s in and the medium banner (bottom-left) 3 s in, and after `tIme` seconds hides its panel
// and shows the next; with the network down it moves on at once. Every wait is a delayed call in
// scaled game time, so a break opened while the game speed is 0 waits until the game runs again.
//
// Disabling the break cancels none of its waiting calls (a delayed call outlives a disabling, as
// the engine promises): an interrupted break still shows its ads and still swaps the panels when
// its time is up. What disabling does is clear `AD`, so a break disabled after its banner came up
// leaves that banner for someone else to hide. Destroying the break does drop its calls.
class Load_Reward : public AdPlacement {
 public:
  // What tools read by name, "Load_Reward.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  Load_Reward();

  float tIme = 6;          // length of the break, seconds of scaled game time
  Ref<GameObject> This_P;  // the panel holding the break; hidden at its end
  Ref<GameObject> Next_P;  // the panel shown after it
  bool AD = false;         // this break showed the medium banner, so its end hides it

  void OnEnable() override;
  void OnDisable() override;

  // The break's steps, as named delayed calls.
  void ShowInter();
  void ShowMRec();
  void EndBreak();
};
