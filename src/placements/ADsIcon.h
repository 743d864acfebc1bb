#pragma once

#include <string>
#include <vector>

#include "placements/AdPlacement.h"

class FieldTable;

// The cross-promotion icon: a button that shows its pictures in turn, one every `tiMe` seconds
// of scaled game time, and opens `Link` in the browser when tapped. The pictures are sprite
// names (game/SpriteNames.h), shown on the Image on the icon's own object.
//
// Each enabling shows the next picture at once and starts a chain of delayed calls that runs for
// as long as the icon lives, hidden or not. An enabling first stops the chain before it, so an
// icon that comes back keeps its pace instead of turning its pictures twice as often.
class ADsIcon : public AdPlacement {
 public:
  // What tools read by name, "ADsIcon.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  ADsIcon();

  std::string Link;                // the web address a tap opens; a setting of the scene
  std::vector<std::string> Image;  // sprite names, shown in this order
  float tiMe = 4;                  // seconds of scaled game time per picture
  int Current = 0;                 // the picture on show
  int next = 0;                    // the picture the next change shows
  int maxi = 0;                    // how many pictures there are

  void OnEnable() override;

  // Shows picture `next` and asks for the change after it, `tiMe` seconds on.
  void ChangeImage();
  // The tap: only an http or https address is handed to the browser.
  void Btn_myCall();
};
