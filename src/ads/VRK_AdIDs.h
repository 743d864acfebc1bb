#pragma once

#include <string>
#include <vector>

// The ad layer's process-wide switches: which formats and placements are in use, and the
// cross-promotion state. Fixed starting values; remote settings may change them at run time.
struct VRK_AdIDs {
  // Formats and placements in use.
  static inline bool IfUseSmallBanner = true;
  static inline bool IfUseMRec = true;
  static inline bool IfUseInetstitial = true;
  static inline bool IfUseInterinsidegameplay = true;
  static inline bool IfUseInterbeforegameplay = true;
  static inline bool IfUseMRecinsidegameplay = true;
  static inline bool IfUseMRecbeforegameplay = true;
  // A medium banner shown again asks the network for a fresh ad instead of reusing its view.
  static inline bool IfMRecUseNewRequest = true;

  static inline bool Check_Banner = true;
  static inline bool Check_FullScreen = true;
  static inline bool Check_Native = true;
  static inline bool Check_Firebase = false;

  // Cross promotion: our own icons and full-screen images, shown where a network ad is missing.
  static inline bool UseCrossPermotion = false;
  static inline bool CanUseCPonfailedtoloadInter = true;
  static inline bool CanUseCPonfailedtoloadMRec = true;
  static inline bool CanUseCPonfailedtoloadBanner = true;
  static inline bool checkAdIcon = false;
  static inline bool icon_firstload = false;
  static inline bool fullinters_firstload = false;
  static inline bool icon_iterate = false;
  static inline bool fullinters_iterate = false;
  static inline bool is_ParsingDone = false;  // the promotion list has been read
  static inline std::vector<std::string> Iconlist;
  static inline std::vector<std::string> FullInst_list;

  static void ResetForProcessStart();
};
