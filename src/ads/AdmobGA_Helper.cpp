/*
 * Appends each event to one list shared by the whole process, logs only the two offline
 * full-screen cases, and hands back copies of the list's tail.
 */
#include "ads/AdmobGA_Helper.h"

#include <cstddef>

#include "engine/log/Logging.h"

namespace {

std::vector<AdmobGAEvents>& Record() {
  static std::vector<AdmobGAEvents> events;
  return events;
}

}  // namespace

void AdmobGA_Helper::GA_Log(AdmobGAEvents event) {
  Record().push_back(event);
  switch (event) {
    case AdmobGAEvents::InterstialOffline:
      Logging::Log("GG >> Admob_iad_ShowCall_Offline");
      break;
    case AdmobGAEvents::StaticInterstialOffline:
      Logging::Log("GG >> Admob_iadStatic_ShowCall_Offline");
      break;
    default:
      break;
  }
}

std::vector<AdmobGAEvents> AdmobGA_Helper::Reported(std::size_t since) {
  const std::vector<AdmobGAEvents>& events = Record();
  // Past the end, the iterator below would be invalid. With 5 events, 3 yields the last two and 5
  // yields none.
  if (since >= events.size()) return {};
  return {events.begin() + static_cast<std::ptrdiff_t>(since), events.end()};
}

std::size_t AdmobGA_Helper::ReportedCount() { return Record().size(); }

void AdmobGA_Helper::ResetForProcessStart() { Record().clear(); }
