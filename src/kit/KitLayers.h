#pragma once

// Object layers the kit's rays sort by.
namespace KitLayers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kPlayer = 8;   // the player body: its own shots pass through it
inline constexpr int kEnemy = 9;    // enemy body parts
inline constexpr int kPickup = 10;  // things to walk over and collect

inline constexpr int Bit(int layer) { return 1 << layer; }
// What a shot from the player can hit, and what an enemy's eyes and shots are stopped by.
inline constexpr int kPlayerShots = ~(Bit(kPlayer) | Bit(kIgnoreRaycast) | Bit(kPickup));
inline constexpr int kEnemyShots = ~(Bit(kIgnoreRaycast) | Bit(kPickup));
}  // namespace KitLayers
