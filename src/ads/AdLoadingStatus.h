#pragma once

#include <cstdint>
#include <string_view>

// Where one ad format stands between asking the network and showing: a load in flight keeps a
// second request of the same format from going out.
enum class AdLoadingStatus : std::int32_t {
  NotLoaded = 0,
  Loading = 1,
  Loaded = 2,
  NoInventory = 3,  // every tier answered without an ad
};

// The enumerator's name ("Loading"), as the console and the log show a status; empty for a value
// outside the four.
std::string_view NameOf(AdLoadingStatus status);
