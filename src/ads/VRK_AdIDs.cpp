/*
 * Puts the ad switches and promotion lists back to the values their declarations give; the
 * defaults are written out twice, so change both places together.
 */
#include "ads/VRK_AdIDs.h"

void VRK_AdIDs::ResetForProcessStart() {
  IfUseSmallBanner = true;
  IfUseMRec = true;
  IfUseInetstitial = true;
  IfUseInterinsidegameplay = true;
  IfUseInterbeforegameplay = true;
  IfUseMRecinsidegameplay = true;
  IfUseMRecbeforegameplay = true;
  IfMRecUseNewRequest = true;
  Check_Banner = true;
  Check_FullScreen = true;
  Check_Native = true;
  Check_Firebase = false;
  UseCrossPermotion = false;
  CanUseCPonfailedtoloadInter = true;
  CanUseCPonfailedtoloadMRec = true;
  CanUseCPonfailedtoloadBanner = true;
  checkAdIcon = false;
  icon_firstload = false;
  fullinters_firstload = false;
  icon_iterate = false;
  fullinters_iterate = false;
  // Goes back to false along with emptying the lists it describes.
  is_ParsingDone = false;
  Iconlist.clear();
  FullInst_list.clear();
}
