/*
 * Maps a named status to a string literal, so the text behind the returned view never dangles.
 */
#include "ads/AdLoadingStatus.h"

std::string_view NameOf(AdLoadingStatus status) {
  switch (status) {
    case AdLoadingStatus::NotLoaded: return "NotLoaded";
    case AdLoadingStatus::Loading: return "Loading";
    case AdLoadingStatus::Loaded: return "Loaded";
    case AdLoadingStatus::NoInventory: return "NoInventory";
  }
  return {};
}
