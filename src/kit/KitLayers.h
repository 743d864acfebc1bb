#pragma once

// Object layers the kit's rays sort by.
namespace KitLayers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kPlayer = 8;   // the player body: its own shots pass through it
inline constexpr int kEnemy = 9;    // enemy body parts
inline constexpr int kPickup = 10;  // things to walk over and collect
inline constexpr int kCorpse = 11;  // a ragdoll at rest: no shot, sight line or walker meets it

inline constexpr int Bit(int layer) { return 1 << layer; }
// What a shot from the player can hit, and what an enemy's eyes and shots are stopped by. The
// player's and the enemies' movement take their solids from these too.
inline constexpr int kPlayerShots = ~(Bit(kPlayer) | Bit(kIgnoreRaycast) | Bit(kPickup) | Bit(kCorpse));
inline constexpr int kEnemyShots = ~(Bit(kIgnoreRaycast) | Bit(kPickup) | Bit(kCorpse));
}  // namespace KitLayers
