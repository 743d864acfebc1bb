/*
 * Collects each tuned weapon's sound and reload time, then builds and names the clips from that
 * one list.
 */
#include "app/GameSounds.h"


#include "app/sound/ClipSynth.h"
#include "kit/KitSettings.h"

std::vector<std::string> GenerateGameSounds(const KitSettings& kit) {
  std::vector<ReloadSound> reloads;
  for (const auto& [name, weapon] : kit.weapons) reloads.push_back({name, weapon.sound, weapon.reloadSeconds});
  GenerateGameClips(reloads);
  return GameClipNames(reloads);
}
