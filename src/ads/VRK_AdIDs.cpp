#include "ads/VRK_AdIDs.h"

#include <optional>
#include <string_view>

namespace {

std::optional<StateValue> SwitchNamed(std::string_view name) {
#define REDMARCH_READ_SWITCH(type, field, start) \
  if (name == #field) return StateOf(VRK_AdIDs::field);
  REDMARCH_VRK_AD_IDS(REDMARCH_READ_SWITCH)
#undef REDMARCH_READ_SWITCH
  return std::nullopt;
}

}  // namespace

void VRK_AdIDs::ResetForProcessStart() { REDMARCH_VRK_AD_IDS(REDMARCH_RESET_STATIC_FIELD) }

// Read only, like the rest of the ad layer's statics.
void VRK_AdIDs::RegisterState() { StateRegistry::RegisterPrefix("VRK_AdIDs.", SwitchNamed); }
