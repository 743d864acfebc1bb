#include "game/Constantss.h"

void Constantss::ResetForProcessStart() {
  // Move-assigned from a temporary: g++ 12 at -O2 warns falsely (-Wrestrict) on assigning a
  // literal to a static string.
  adsRemoteConfigStatus = std::string("1");
  isAdPlaying = false;
}
