/*
 * Finds a mediation handler once in Awake and passes showAD calls on to it.
 */
#include "placements/AdsHandler.h"

#include "ads/MediationHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldTable.h"

AdsHandler::AdsHandler() { Expose("showAD", &AdsHandler::showAD); }

void AdsHandler::Awake() { mediationHandler = FindObjectOfType<MediationHandler>(); }

void AdsHandler::showAD() {
  if (MediationHandler* handler = mediationHandler.get()) {
    // Noted directly, since Ask would go through AdmobAdsManager::Instance instead of the handler
    // found in Awake.
    Note("ShowInterstitial");
    handler->ShowInterstitial();
  }
}

const FieldTable& AdsHandler::Fields() {
  using C = AdsHandler;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("mediationHandler", &C::mediationHandler);
  return table;
}
