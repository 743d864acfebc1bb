#pragma once

#include "engine/core/Object.h"
#include "placements/AdPlacement.h"

class FieldTable;
class MediationHandler;

// A button's way to an interstitial. It looks the ad manager up once, when it is created, by
// what every manager is (a MediationHandler) rather than through the manager's static, and asks
// that one from then on. The manager is held by a Ref: if it goes, the button asks nothing.
class AdsHandler : public AdPlacement {
 public:
  // What tools read by name, "AdsHandler.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  AdsHandler();

  Ref<MediationHandler> mediationHandler;  // found at creation; null when none was live

  void Awake() override;

  // Asks the manager found at creation for an interstitial; it decides whether one shows.
  void showAD();
};
