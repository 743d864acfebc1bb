#pragma once

#include <string>

#include "engine/core/Component.h"

class FieldTable;

// A link button. Left without an address of its own, it opens the game's privacy policy.
class PP_URL : public Component {
 public:
  // What tools read by name, "PP_URL.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  PP_URL();

  std::string URL;
  std::string privacyPolicyUrl;

  void Link_PP();
};
