/*
 * Screens an address before handing it to the opener, and replaces the default device facts with
 * the system's readings. Results sit in Device's static members until set again or reset.
 */
#include "sdk/Device.h"

#include <cctype>

#include "engine/log/Logging.h"
#include "sdk/device/SystemReadings.h"

namespace {

bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsWebAddress(const std::string& url) {
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return false;
  if (rest >= url.size() || url[rest] == '/') return false;  // no host
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool Device::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Logging::Log("Refused to open \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  // Recorded before the opener is consulted, so the address is kept even when none is set.
  lastOpenedUrl_ = url;
  if (opener_) opener_(url);
  return true;
}

void Device::ReadFromSystem() {
  // An empty reading leaves the current value, default or set, as it was.
  if (const auto reachable = ReadNetworkReachable()) reachable_ = *reachable;
  if (const auto mb = ReadSystemMemoryMB()) memoryMB_ = *mb;
  utcOffsetMinutes_ = ReadUtcOffsetMinutes();
  // For the report of a bug that only one machine shows.
  Logging::Log(std::string("Device: network ") + (reachable_ ? "reachable" : "unreachable") + ", " +
               std::to_string(memoryMB_) + " MB of memory");
}
