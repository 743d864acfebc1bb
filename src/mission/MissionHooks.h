#pragma once

// Fills the kit's hook points with the mission's rules: kills and head shots are counted, the
// enemy's health bar follows its hit points, a counted kill drops cash, every enemy death reaches
// the objectives, the player's death asks for the failure dialog and every weapon pickup adds the
// inventory's rifle slot. The mission scene's builder installs them; the scene's teardown empties
// them again.
void InstallMissionHooks();
