#pragma once

#include <charconv>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

// Every picture name an `Image::sprite` can hold, spelled once. The scenes write these names and
// the UI pass (app/render/UiDraw) reads them back into the pictures it draws, so the two sides
// only ever meet here: a name spelled differently on one side would draw as a plain rectangle,
// with no error anywhere. A name this header does not know is drawn as the image's colour.
namespace SpriteNames {

// A padlock over the image's colour: a locked mode, level or weapon.
inline constexpr std::string_view Lock = "lock";
// A whole ring: the loading circle's track.
inline constexpr std::string_view Ring = "ring";
// A weapon's side outline: the prefix and the weapon's ownership key (StoredKeys), "gun:AK47".
inline constexpr std::string_view GunPrefix = "gun:";
// A rank badge: the prefix and how many chevrons, 1 to 5, "chevrons:3".
inline constexpr std::string_view ChevronsPrefix = "chevrons:";
// A control's symbol on the on-screen controls and the tutorial's tips: the prefix and its name,
// "icon:fire". A finger needs no key names, so on a touch screen the symbol stands for the control.
inline constexpr std::string_view IconPrefix = "icon:";

enum class Icon { Fire, Aim, Reload, Jump, Crouch, Grenade, Move, Look, Up, Down, Left, Right };
inline constexpr std::string_view kIconNames[] = {"fire",  "aim",  "reload", "jump", "crouch", "grenade",
                                                  "move",  "look", "up",     "down", "left",   "right"};

inline std::string Gun(std::string_view weaponKey) {
  return std::string(GunPrefix).append(weaponKey);
}
inline std::string Chevrons(int count) { return std::string(ChevronsPrefix) + std::to_string(count); }
inline std::string IconName(Icon icon) {
  return std::string(IconPrefix).append(kIconNames[static_cast<std::size_t>(icon)]);
}

enum class Kind { None, Lock, Ring, Gun, Chevrons, Icon };

// A name read back: which picture, and what it carries.
struct Picture {
  Kind kind = Kind::None;
  std::string_view weapon;  // Gun: the weapon's key
  int count = 0;            // Chevrons: as written; 0 when no number follows
  Icon icon = Icon::Fire;   // Icon: which
};

inline Picture Read(std::string_view name) {
  if (name.starts_with(GunPrefix)) return {Kind::Gun, name.substr(GunPrefix.size()), 0};
  if (name.starts_with(ChevronsPrefix)) {
    int count = 0;
    const std::string_view digits = name.substr(ChevronsPrefix.size());
    std::from_chars(digits.data(), digits.data() + digits.size(), count);
    return {Kind::Chevrons, {}, count};
  }
  if (name.starts_with(IconPrefix)) {
    const std::string_view which = name.substr(IconPrefix.size());
    for (std::size_t i = 0; i < std::size(kIconNames); ++i)
      if (kIconNames[i] == which) return {Kind::Icon, {}, 0, static_cast<Icon>(i)};
    return {};
  }
  if (name == Ring) return {Kind::Ring, {}, 0};
  if (name == Lock) return {Kind::Lock, {}, 0};
  return {};
}

}  // namespace SpriteNames
