#pragma once

#include <string>

#include "engine/core/Component.h"

// A link button. Left without an address of its own, it opens the game's privacy policy.
class PP_URL : public Component {
 public:
  PP_URL();

  std::string URL;
  std::string privacyPolicyUrl;

  void Link_PP();
};
