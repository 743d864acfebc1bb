#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdTriggerFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "placements/AdsHandler.h"

namespace {

using Names = std::vector<std::string>;

void Tap(AdsHandler& button) {
  const Operation* showAD = button.FindOperation("showAD");
  ASSERT_NE(showAD, nullptr);
  EXPECT_EQ(showAD->Call(OperationArg{}), "");
}

// The manager is found by what it is, not through AdmobAdsManager's static: a MediationHandler
// of another kind, kept from the start scene, serves a button of the menu.
TEST_F(AdTriggerTest, AdsHandlerAsksTheManagerItFoundAtCreationForAnInterstitial) {
  RecordingHandler* manager = nullptr;
  AdsHandler* button = nullptr;
  Scene("Start", [&](::Scene& s) {
    GameObject* object = s.CreateRoot("AdsManager");
    manager = object->AddComponent<RecordingHandler>();
    Object::DontDestroyOnLoad(object);
  });
  Scene("MainMenu",
        [&](::Scene& s) { button = s.CreateRoot("AdsHandler")->AddComponent<AdsHandler>(); });
  Boot();
  SceneManager::LoadScene("MainMenu");
  Frames(1);
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(AdmobAdsManager::Instance, nullptr);
  EXPECT_EQ(button->mediationHandler.get(), manager);
  EXPECT_TRUE(manager->asked.empty()) << "creation asks nothing";
  Tap(*button);
  Tap(*button);
  EXPECT_EQ(manager->Names(), (Names{"ShowInterstitial", "ShowInterstitial"}));
}

// No manager at creation: a tap asks nothing, even of a manager that came later. A manager gone
// after creation: a tap asks nothing and does not reach the freed object.
TEST_F(AdTriggerTest, AdsHandlerWithoutALiveManagerAsksNothing) {
  AdsHandler* lonely = nullptr;
  Scene("MainMenu",
        [&](::Scene& s) { lonely = s.CreateRoot("AdsHandler")->AddComponent<AdsHandler>(); });
  Boot();
  EXPECT_FALSE(lonely->mediationHandler);
  Tap(*lonely);

  auto* late = GameObject::Create("AdsManager")->AddComponent<RecordingHandler>();
  Tap(*lonely);
  EXPECT_TRUE(late->asked.empty()) << "only the manager found at creation is asked";

  auto* served = GameObject::Create("AdsHandler")->AddComponent<AdsHandler>();
  EXPECT_EQ(served->mediationHandler.get(), late);
  Object::Destroy(&late->gameObject());
  Frames(1);
  EXPECT_FALSE(served->mediationHandler);
  Tap(*served);  // with the manager freed, this must not touch it
}

}  // namespace
