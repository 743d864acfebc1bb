#pragma once

class Scene;
struct GameContent;

// Build index 0: the intro, the privacy consent and the start-up loading bar to the menu.
void BuildStartScene(Scene& scene, const GameContent& content);
