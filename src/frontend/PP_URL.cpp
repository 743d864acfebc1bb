/*
 * Opens a web link on request, preferring the component's own URL and falling back to
 * privacyPolicyUrl when that is empty.
 */
#include "frontend/PP_URL.h"

#include "engine/core/FieldTable.h"
#include "sdk/Device.h"

PP_URL::PP_URL() {
  Expose("Link_PP", &PP_URL::Link_PP);
}

void PP_URL::Link_PP() {
  Device::OpenURL(URL.empty() ? privacyPolicyUrl : URL);
}

const FieldTable& PP_URL::Fields() {
  using C = PP_URL;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("URL", &C::URL);
  return table;
}
