#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/AdmobAdsManager.h"
#include "ads/MediationHandler.h"
#include "ads/VRK_AdIDs.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/StateRegistry.h"

namespace {

using M = AdmobAdsManager;

class AdsStateTest : public ::testing::Test {
 protected:
  AdsStateTest() { ProcessStart::ResetAll(); }
  ~AdsStateTest() override { ProcessStart::ResetAll(); }

  static NextTierHook::Entry Entry() { return {&kTarget, "LoadInterstitial", [] {}}; }
  static inline const int kTarget = 0;
};

// What the console's state.get answers for each kind of static: flags as booleans, ints as
// numbers, the reward callback as whether one is set, hooks as their entry count, statuses as
// the enumerator's name, switch lists as their length.
TEST_F(AdsStateTest, EveryKindOfStaticReadsByItsQualifiedName) {
  M::Interstitial_Medium = true;
  M::LoadedInterstitialvalue_Set2 = 2;
  M::NotifyReward = [] {};
  M::lowEcpm.Add(Entry());
  M::lowEcpm.Add(Entry());  // the same binding twice counts twice
  MediationHandler::rAdStatus = AdLoadingStatus::NoInventory;
  VRK_AdIDs::IfUseMRec = false;
  VRK_AdIDs::Iconlist = {"a.png", "b.png"};

  struct Case {
    const char* name;
    StateValue value;
  };
  const Case cases[] = {
      {"AdmobAdsManager.Interstitial_High", true},
      {"AdmobAdsManager.Interstitial_Medium", true},
      {"AdmobAdsManager.SmallBanner_LowEcpm", false},  // the odd spelling is the name
      {"AdmobAdsManager.Check_SM_High_Ecpm", true},
      {"AdmobAdsManager.firstInerstitial_Set_priority", true},
      {"AdmobAdsManager.LoadedInterstitialvalue", 0LL},
      {"AdmobAdsManager.LoadedInterstitialvalue_Set2", 2LL},
      {"AdmobAdsManager.NotifyReward", true},
      {"AdmobAdsManager.lowEcpm", 2LL},
      {"AdmobAdsManager.mediumECPM", 0LL},
      {"MediationHandler.rAdStatus", std::string("NoInventory")},
      {"MediationHandler.iAdStatus", std::string("NotLoaded")},
      {"VRK_AdIDs.IfUseMRec", false},
      {"VRK_AdIDs.IfUseSmallBanner", true},
      {"VRK_AdIDs.Iconlist", 2LL},
      {"VRK_AdIDs.FullInst_list", 0LL},
  };
  for (const Case& c : cases) {
    const std::optional<StateValue> read = StateRegistry::Get(c.name);
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(*read, c.value) << c.name;
  }
}

TEST_F(AdsStateTest, NamesOutsideTheListsAndTheAbsentManagersFieldsAreUnknown) {
  for (const char* name :
       {"AdmobAdsManager.isAdmobInitialized", "AdmobAdsManager.ADMOB_ID.ADMOB_APP_ID",
        "AdmobAdsManager.Interstitial_high", "AdmobAdsManager.iAdStatus",
        "MediationHandler.Interstitial_High", "VRK_AdIDs.rAdStatus", "VRK_AdIDs."})
    EXPECT_FALSE(StateRegistry::Get(name)) << name;
  // The ad layer's state is read only, as it always was.
  EXPECT_EQ(StateRegistry::Set("AdmobAdsManager.Interstitial_High", StateValue{false}),
            "there is no state named AdmobAdsManager.Interstitial_High");
  EXPECT_TRUE(M::Interstitial_High);
}

// Every listed static answers by its name, and a fresh launch puts each back where the manager
// starts: the High flag of every format, the small banner's High check and the first set's
// priority true, everything else false, zero or empty.
TEST_F(AdsStateTest, AFreshLaunchPutsEveryManagerStaticBackToItsStart) {
  std::vector<std::string> names;
#define REDMARCH_DIRTY_VALUE(type, field, start) \
  names.push_back(#field);                       \
  M::field = type{};
#define REDMARCH_DIRTY_HOOK(field) \
  names.push_back(#field);         \
  M::field.Add(Entry());
  REDMARCH_ADMOB_MANAGER_STATICS(REDMARCH_DIRTY_VALUE, REDMARCH_DIRTY_HOOK)
#undef REDMARCH_DIRTY_HOOK
#undef REDMARCH_DIRTY_VALUE
  for (bool* flag : {&M::Interstitial_Medium, &M::SM_LowEcpm_Loaded, &M::interShowCheck,
                     &M::appopenLowECPMLoaded})
    *flag = true;
  M::LoadedInterstitialvalue = 3;
  M::NotifyReward = [] {};

  ProcessStart::ResetAll();
  const std::set<std::string> startTrue = {
      "Interstitial_High",       "Interstitial_High_Set2",       "StaticInterstitial_High",
      "Video_High_Ecpm",         "SmallBanner_High_Ecpm",        "smallAdaptiveBanner_High_Ecpm",
      "SmallSmartBanner_High_Ecpm", "MediumBanner_High_Ecpm",    "RewardVideo_High_ECPM",
      "RewardInterstitial_High_ECPM", "appOpen_High",            "Check_SM_High_Ecpm",
      "firstInerstitial_Set_priority",
  };
  EXPECT_EQ(names.size(), 74u) << "48 flags, 2 ints, the reward callback and 23 hooks";
  for (const std::string& name : names) {
    const std::optional<StateValue> read = StateRegistry::Get("AdmobAdsManager." + name);
    ASSERT_TRUE(read) << name;
    if (const bool* flag = std::get_if<bool>(&*read))
      EXPECT_EQ(*flag, startTrue.contains(name)) << name;
    else
      EXPECT_EQ(*read, StateValue{0LL}) << name;
  }
  EXPECT_FALSE(M::NotifyReward);
}

}  // namespace
