#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class AdmobAdsManager;

// What every placement shares: a record of what it last asked the ad manager for, which tools
// list ("ads.placements"). A placement names each request as it makes it. The requests of one
// action (an opening, a tap, a delayed step: all asked within one frame) replace those of the
// action before, so the record reads as "what this panel asked for when it last did anything".
class AdPlacement : public Component {
 public:
  struct Asked {
    std::vector<std::string> requests;  // in the order they were made, e.g. "ShowSmallBanner(Top)"
    long long frame = -1;               // the frame they were made in; -1: never asked
    double realtime = 0;                // real seconds since start-up at that frame
  };
  const Asked& LastAsked() const { return asked_; }

 protected:
  // The live ad manager with `request` noted as asked of it; null, and nothing noted, when the
  // start scene made none.
  AdmobAdsManager* Ask(std::string_view request);
  // Notes a request made some other way (a manager found by its base type).
  void Note(std::string_view request);

 private:
  Asked asked_;
};
