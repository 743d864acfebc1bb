#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/ProcessStart.h"

// Facts about the phone that the game reads (whether the network can be reached, how much
// memory there is) and the phone's browser. The facts are settings: the defaults are those of a
// connected mid-range phone, so tests see the same device on every machine; the game's real
// start-up replaces them with what the desktop's operating system says (ReadFromSystem), and
// tools and tests change them after that.
class Device {
 public:
  static bool reachable() { return reachable_; }
  static void SetReachable(bool value) { reachable_ = value; }
  static int memoryMB() { return memoryMB_; }
  static void SetMemoryMB(int value) { memoryMB_ = value; }

  // The phone's clock in UTC. The system's own unless a tool or test put another in its place,
  // so time-dependent rules (an ad's freshness) are checked without waiting.
  using UtcClock = std::function<std::chrono::system_clock::time_point()>;
  static std::chrono::system_clock::time_point utcNow() {
    return utcClock_ ? utcClock_() : std::chrono::system_clock::now();
  }
  static void SetUtcClock(UtcClock clock) { utcClock_ = std::move(clock); }

  // The phone's time zone, minutes east of UTC: UTC on the fixed test device, the system's at a
  // real start (ReadFromSystem), or what a tool set. Local time is the UTC clock shifted by it.
  static int utcOffsetMinutes() { return utcOffsetMinutes_; }
  static void SetUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }
  // The local wall-clock time, written as the UTC instant of the same reading (so its calendar
  // date and weekday are the local ones).
  static std::chrono::system_clock::time_point localNow() {
    return utcNow() + std::chrono::minutes(utcOffsetMinutes_);
  }

  // Opens a web address in the browser. Only http and https addresses are handed on; anything
  // else is refused with a log line and answers false. Every address handed on is remembered,
  // so headless runs and tools can see what a player would have seen open.
  static bool OpenURL(const std::string& url);
  static const std::string& lastOpenedUrl() { return lastOpenedUrl_; }

  // What actually shows the page. Unset (headless, automation), addresses are only recorded.
  using Opener = std::function<void(const std::string& url)>;
  static void SetOpener(Opener opener) { opener_ = std::move(opener); }

  // Sets each fact the operating system can tell; one it cannot tell keeps its value.
  static void ReadFromSystem();

  static void ResetForProcessStart() {
    reachable_ = true;
    memoryMB_ = 4096;
    lastOpenedUrl_.clear();
    opener_ = nullptr;
    utcClock_ = nullptr;
    utcOffsetMinutes_ = 0;
  }

 private:
  static inline bool reachable_ = true;
  static inline int memoryMB_ = 4096;
  static inline std::string lastOpenedUrl_;
  static inline Opener opener_;
  static inline UtcClock utcClock_;
  static inline int utcOffsetMinutes_ = 0;
};

inline const ProcessStart::Registrar kDeviceStart{
    ProcessStart::Ring::Platform, "Device", &Device::ResetForProcessStart};

// True for an address the browser may be asked to open: http or https, then "://", then a
// host, with no spaces or control characters anywhere.
bool IsWebAddress(const std::string& url);
