#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class FieldTable;

// The daily reminder. On the first start of each weekday it schedules one local notification,
// `tiMe` minutes or hours later, with that weekday's text; later starts on the same weekday find
// it done ("DyRd" holds the weekday it was last scheduled on). Only the weekday is compared, so
// a start a week after the last one, with none in between, schedules nothing.
//
// The weekday and "now" are the phone's local time (Device::localNow).
class NotificationManager : public Component {
 public:
  // What tools read by name, "NotificationManager.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  bool Notification = false;          // today's reminder has been handled
  std::string toDay;                  // today's weekday, "Monday" to "Sunday"
  std::string Tit;                    // the title of every reminder
  float tiMe = 0;                     // how long after the start it fires
  bool Min = false;                   // `tiMe` is in minutes
  bool Hou = false;                   // `tiMe` is in hours (wins over minutes)
  std::vector<std::string> day_SmS;   // the texts, Monday first; seven of them
  std::string my_Icon;                // the small and the large icon

  void Awake() override;
  void Start() override;

  // Weekday numbers as the store keeps them, Monday 1 to Sunday 7; 0 for any other name.
  static int WeekdayNumber(const std::string& name);

 private:
  void ScheduleFor(int weekday);
};
