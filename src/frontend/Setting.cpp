/*
 * Switches the Set panel on each time this component is enabled, doing nothing when none is
 * assigned.
 */
#include "frontend/Setting.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

void Setting::OnEnable() {
  if (Set) Set->SetActive(true);
}

const FieldTable& Setting::Fields() {
  using C = Setting;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("Set", &C::Set);
  return table;
}
