#pragma once

#include <array>
#include <string_view>

// Every key of the saved game, spelled once. The set of keys is the whole save format: renaming
// one loses the players' progress under it.
namespace StoredKeys {
inline constexpr std::string_view PP = "PP";
inline constexpr std::string_view LevelScore = "LevelScore";  // the player's cash
inline constexpr std::string_view Mode = "Mode";
inline constexpr std::string_view Tank1 = "Tank1";
inline constexpr std::string_view Tank2 = "Tank2";
inline constexpr std::string_view Tank3 = "Tank3";
inline constexpr std::string_view Tank4 = "Tank4";
inline constexpr std::string_view Volume = "Volume";
inline constexpr std::string_view Sensitivity = "Sensitivity";  // float
// What "Sensitivity" reads as before the player has moved a slider: the middle of the range, as
// the look pad starts. Read it through this everywhere, or a fresh install shows 0 in one screen
// and turns at 0.5 in another. A stored value, 0 included, is the player's own and stands.
inline constexpr float kSensitivityUnset = 0.5f;
inline constexpr std::string_view guns = "guns";
inline constexpr std::string_view onfail = "onfail";
inline constexpr std::string_view Tutorial = "Tutorial";
inline constexpr std::string_view Showing2XRewarded = "Showing2XRewarded";
inline constexpr std::string_view LoadReward = "LoadReward";
inline constexpr std::string_view Cash = "Cash";
inline constexpr std::string_view TotalCash = "TotalCash";
inline constexpr std::string_view DyRd = "DyRd";
inline constexpr std::string_view canShowAppOpen = "canShowAppOpen";
inline constexpr std::string_view privacyAccepted = "privacyAccepted";
inline constexpr std::string_view LevelOpen = "LevelOpen";

// Weapon ownership flags: 1 owned, anything else not.
inline constexpr std::string_view PistolM1911 = "PistolM1911";
inline constexpr std::string_view Deagle = "Deagle";
inline constexpr std::string_view AK47 = "AK47";
inline constexpr std::string_view AK47_b = "AK47_b";
inline constexpr std::string_view Snipper = "Snipper";
inline constexpr std::string_view ShotGun = "ShotGun";
inline constexpr std::string_view ShotGun_b = "ShotGun_b";
inline constexpr std::string_view M4 = "M4";
inline constexpr std::string_view M4_b = "M4_b";
inline constexpr std::string_view Scar = "Scar";
inline constexpr std::string_view M416 = "M416";

inline constexpr std::array<std::string_view, 11> kWeaponKeys = {
    PistolM1911, Deagle, AK47, AK47_b, Snipper, ShotGun, ShotGun_b, M4, M4_b, Scar, M416};

// The first-person-shooter kit's own key in the same store; the game must never use it.
inline constexpr std::string_view kKitGameType = "Game Type";
}  // namespace StoredKeys
