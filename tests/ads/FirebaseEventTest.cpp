/*
 * Checks that FirebaseEvent sends an event and logs it when the device is reachable, stays silent
 * offline, and contains a failure of the service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "ads/AdmobAdsManagerAnalytics.h"
#include "engine/log/Logging.h"
#include "sdk/Device.h"
#include "sdk/analytics/Analytics.h"

namespace {

using FirebaseEventTest = AdsTest;

TEST_F(FirebaseEventTest, AReachablePhoneSendsTheEventAndLogsIt) {
  AdmobAdsManagerAnalytics::FirebaseEvent("iad_show_high");
  EXPECT_EQ(Analytics::Events(), std::vector<std::string>{"iad_show_high"});
  // Compared with the full log, so an extra line fails too; the two spaces before the name are
  // part of the text.
  EXPECT_EQ(Logging::Lines(0),
            std::vector<std::string>{"<color=green>Analytics: Successfully Trigger:</color>  iad_show_high"});
}

TEST_F(FirebaseEventTest, OfflineNothingIsSentOrLogged) {
  Device::SetReachable(false);
  AdmobAdsManagerAnalytics::FirebaseEvent("iad_show_high");
  EXPECT_TRUE(Analytics::Events().empty());
  EXPECT_EQ(Logging::LineCount(), 0u);
}

// The ad flow that reported the event goes on: the failure is caught and its reason logged.
TEST_F(FirebaseEventTest, AFailingServiceIsLoggedAndGoesNoFurther) {
  // Makes the analytics service fail with this reason, which must appear in the log line while no
  // event is recorded.
  Analytics::FailWith("service unavailable");
  EXPECT_NO_THROW(AdmobAdsManagerAnalytics::FirebaseEvent("iad_show_high"));
  EXPECT_TRUE(Analytics::Events().empty());
  EXPECT_EQ(Logging::Lines(0),
            std::vector<std::string>{"Analytics: Error in Analytics: service unavailable"});
}

}  // namespace
