#include "mission/TimeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/ui/Text.h"
#include "game/GlobalScripts.h"
#include "game/Show.h"
#include "mission/GameDialogs.h"

namespace {

constexpr float kExtraSeconds = 10;

}  // namespace

TimeController::TimeController() { Expose("starton_failtime", &TimeController::starton_failtime); }

TimeController::~TimeController() {
  if (instance == this) instance = nullptr;
}

void TimeController::Awake() { instance = this; }

void TimeController::Start() {
  remainder = GlobalScripts::CurrLevelIndex;
  if (remainder >= 0 && remainder < static_cast<int>(timeToCompleteLevels.size())) {
    timeToCompleteLevel = static_cast<float>(timeToCompleteLevels[remainder]);
  } else if (!timeToCompleteLevels.empty()) {
    // A level past the list plays with the longest-standing limit rather than timing out at once.
    Logging::Log("No time limit for level " + std::to_string(remainder) + ": using the last one");
    timeToCompleteLevel = static_cast<float>(timeToCompleteLevels.back());
  }
  isTimeOver = false;
}

void TimeController::starton_failtime() {
  timeToCompleteLevel = kExtraSeconds;
  isTimeOver = false;
}

std::string TimeController::Display(float t) {
  const int minutes = static_cast<int>(std::trunc(std::abs(t / 60)));
  const int seconds = static_cast<int>(std::trunc(t)) % 60;
  return "0" + std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void TimeController::Update() {
  const float t = timeToCompleteLevel;
  // At the speed the game runs now rather than at the frame's start: the briefing panel freezes
  // the game during the mission's first frame, and the count must not lose that frame's time.
  if (t >= 0) timeToCompleteLevel -= Time::unscaledDeltaTime * std::max(0.f, Time::timeScale);
  if (timeToCompleteLevel < 0 && !isTimeOver) TimeUp();
  if (timecounterText) timecounterText->text = Display(t);
}

void TimeController::TimeUp() {
  if (TimeUptext) {
    Show(TimeUptext->gameObject().parent(), true);
    TimeUptext->text = "Time's Up You Are Late ";
  }
  if (GameDialogs::instance) {
    Show(GameDialogs::instance->PauseBtn, false);
    GameDialogs::instance->GameFail(1);
  }
  isTimeOver = true;
}

const FieldTable& TimeController::Fields() {
  using C = TimeController;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Static("instance", &C::instance)
      .Field("timecounterText", &C::timecounterText)
      .Field("TimeUptext", &C::TimeUptext)
      .Field("timeToCompleteLevels", &C::timeToCompleteLevels)
      .Settable("timeToCompleteLevel", &C::timeToCompleteLevel)
      .StaticSettable("isTimeOver", &C::isTimeOver)
      .Field("remainder", &C::remainder);
  return table;
}
