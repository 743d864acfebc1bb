#pragma once

class Scene;
struct GameContent;

// Build index 1: title, mode panel with its alerts, level selection, settings, exit dialog and
// the menu music.
void BuildMainMenuScene(Scene& scene, const GameContent& content);
