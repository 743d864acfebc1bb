/*
 * Each enabling schedules one delayed call, which asks the GameDialogs instance to complete the
 * game.
 */
#include "mission/AutoType.h"

#include "engine/core/FieldTable.h"
#include "engine/ui/Text.h"
#include "mission/GameDialogs.h"

// Invoke in OnEnable finds the method by this string, so both names must match.
AutoType::AutoType() { Expose("compGame", &AutoType::compGame); }

void AutoType::OnEnable() { Invoke("compGame", 1); }

void AutoType::compGame() {
  // Without a dialogs instance the request is dropped.
  if (GameDialogs::instance) GameDialogs::instance->GameComplete(1);
}

const FieldTable& AutoType::Fields() {
  using C = AutoType;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("letterPause", &C::letterPause)
      .Field("StartTime", &C::StartTime)
      .Field("keyStroke", &C::keyStroke)
      .Field("missionText", &C::missionText)
      .Field("message1", &C::message1)
      .Field("message", &C::message);
  return table;
}
