#pragma once

class Scene;

// The 3D world behind the main menu's title and mode panel: a camera over an outpost at dusk,
// with its ground, hills, buildings, a watchtower, containers and crates, and a helicopter
// circling overhead. Sets the scene's sky and fog.
void BuildMenuBackdrop(Scene& scene);
