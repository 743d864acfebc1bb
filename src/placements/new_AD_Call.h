#pragma once

#include <vector>

#include "placements/AdPlacement.h"

class FieldTable;
class Text;

// The general ad placement a designer drops on a panel: each time the panel opens it asks the ad
// manager for what its switches say, in a fixed order, and its labels show the player's cash,
// refreshed every second. Its coin button doubles the player's whole cash after a rewarded
// video, under a wait cover that comes down 1 s in when a video is at hand, or 7 s in when one
// had to be fetched first.
//
// Delayed calls run in scaled game time, so nothing here moves while the game speed is 0.
class new_AD_Call : public AdPlacement {
 public:
  // What tools read by name, "new_AD_Call.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  new_AD_Call();

  // Switches, set per placed copy; each acts when the panel opens.
  bool Bann = false;   // the small banner at the top
  bool MRec = false;   // the medium banner at the bottom left, hidden again on close
  bool Inter = false;  // an interstitial
  bool Fight = false;  // small banner at the top, next interstitial loaded, medium banner hidden
  bool Shoot_Transform = false;  // the same as Fight, for the shooting panels
  bool Load_Ban = false;         // the small banner at the top
  bool Load_Med_Rec = false;     // a medium banner loaded
  bool Load_Int = false;         // an interstitial loaded
  bool Load_Rew = false;         // a rewarded video loaded
  // Set in scenes, read by nothing.
  bool Rew_AD = false;
  bool Game_Pannel = false;

  int Coin = 0;                  // cash last shown or paid
  std::vector<Text*> All_Coin;   // labels showing "$ <cash>"
  GameObject* Reward = nullptr;  // wait cover while the coin video is asked for

  void OnEnable() override;
  void OnDisable() override;

  // Buttons.
  void InT_Now();
  void MRec_Now();
  void Get_Coins_Zandu();
  // The coin video's reward: doubles the cash again on every call.
  void Chk_Coins();

  // The steps the delayed calls run.
  void tsk();
  void waitAD_now();
  void waitAD_Later();

  // The player's stored cash doubled, held at the largest amount a cash value can take rather
  // than wrapping round to a debt; returns the new amount.
  static int DoubleCash();
};
