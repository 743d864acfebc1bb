/*
 * Turns the reminder's JSON into a ReminderSettings. The load function passes the read function to
 * the content loader, and the read function reports each broken rule on the node it came from.
 */
#include "scenes/ReminderContent.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/content/ContentFile.h"

namespace {

constexpr std::array<std::string_view, 7> kFields = {"_comment", "title", "delay", "minutes", "hours", "icon", "texts"};
constexpr std::size_t kWeekdays = 7;

}  // namespace

ReminderSettings ReadReminderSettings(const ContentNode& root) {
  ReminderSettings s;
  s.title = root.String("title");
  s.delay = root.Float("delay", 0.f, 1e6f);
  // The range given to Float includes 0, so an exact zero has to be refused here.
  if (root.Has("delay") && !(s.delay > 0)) root.Report("delay", "must be above 0");
  s.minutes = root.Bool("minutes");
  s.hours = root.Bool("hours");
  if (root.Has("minutes") && root.Has("hours") && !s.minutes && !s.hours)
    root.Report("hours", "minutes or hours must be true: a reminder needs a unit for its delay");
  s.icon = root.String("icon");
  const ContentNode texts = root.Array("texts", kWeekdays, kWeekdays);
  for (std::size_t i = 0; i < texts.Size(); ++i) s.texts.push_back(texts.At(i).AsString());
  // A misspelt key is reported instead of being ignored; "_comment" is listed so that a file may
  // carry a note.
  for (const std::string& key : root.Keys())
    if (std::find(kFields.begin(), kFields.end(), key) == kFields.end())
      root.Report(key, "is not a setting of the reminder");
  return s;
}

ReminderSettings LoadReminderSettings(const std::filesystem::path& folder) {
  return ContentFile::LoadOrThrow(folder / "reminders.json", "content/reminders.json", ReadReminderSettings);
}
