#pragma once

#include <gtest/gtest.h>

#include "ads/AdmobGA_Helper.h"
#include "ads/MediationHandler.h"
#include "ads/VRK_AdIDs.h"
#include "engine/core/ProcessStart.h"
#include "engine/log/Logging.h"
#include "sdk/Device.h"
#include "sdk/analytics/Analytics.h"

// Every process-wide piece the ad layer's vocabulary touches, as at launch, before and after
// each test.
class AdsTest : public ::testing::Test {
 protected:
  AdsTest() { ResetAll(); }
  ~AdsTest() override { ResetAll(); }

 private:
  static void ResetAll() {
    ProcessStart::ResetAll();
  }
};
