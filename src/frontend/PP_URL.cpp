/*
 * Opens the component's own URL, or the policy's when empty.
 */
#include "frontend/PP_URL.h"

#include "sdk/Device.h"

PP_URL::PP_URL() {
  Expose("Link_PP", &PP_URL::Link_PP);
}

void PP_URL::Link_PP() {
  Device::OpenURL(URL.empty() ? privacyPolicyUrl : URL);
}
