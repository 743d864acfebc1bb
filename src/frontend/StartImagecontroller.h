#pragma once

#include <string>

#include "engine/core/Component.h"

class GameObject;

class FieldTable;

// The first screen: the intro, the one-time privacy consent that also grants the starting cash,
// then the start-up loading bar on `Load`, which takes the player to the menu.
class StartImagecontroller : public Component {
 public:
  // What tools read by name, "StartImagecontroller.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  StartImagecontroller();

  GameObject* Ani = nullptr;   // intro animation
  GameObject* PP = nullptr;    // consent panel: Agree and the policy link
  GameObject* Load = nullptr;  // holds the start-up loading bar
  std::string privacyPolicyUrl;

  void OnEnable() override;

  // After the intro: the consent panel on a store without consent, else straight to loading.
  void ShowConsentOrLoading();
  void ShowLoading();
  void Btn_Agree();
  void Btn_PP();

  static constexpr float kIntroSeconds = 3.f;

 private:
  void HideAll();
};
