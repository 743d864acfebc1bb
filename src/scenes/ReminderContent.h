#pragma once

#include <filesystem>
#include <string>
#include <vector>

class ContentNode;

// content/reminders.json: the daily reminder's settings, as the start scene gives them to its
// NotificationManager.
struct ReminderSettings {
  std::string title;
  float delay = 0;              // after the start, in minutes or hours
  bool minutes = false;
  bool hours = false;           // wins when both are set
  std::vector<std::string> texts;  // seven, Monday first
  std::string icon;
};

// Refuses a list of other than seven texts, a delay that is not above 0, an unknown field, and
// a file where neither unit is set (its reminders would have no time to fire at).
ReminderSettings ReadReminderSettings(const ContentNode& root);
ReminderSettings LoadReminderSettings(const std::filesystem::path& folder);
