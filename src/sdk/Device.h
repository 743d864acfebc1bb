#pragma once

// Facts about the phone that the game reads: whether the network can be reached and how much
// memory there is. The desktop build has no way to know what a phone would say, so they are
// settings (tools and tests change them); the defaults are those of a connected mid-range phone.
class Device {
 public:
  static bool reachable() { return reachable_; }
  static void SetReachable(bool value) { reachable_ = value; }
  static int memoryMB() { return memoryMB_; }
  static void SetMemoryMB(int value) { memoryMB_ = value; }

  static void ResetForProcessStart() {
    reachable_ = true;
    memoryMB_ = 4096;
  }

 private:
  static inline bool reachable_ = true;
  static inline int memoryMB_ = 4096;
};
