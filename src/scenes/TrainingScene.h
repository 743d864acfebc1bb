#pragma once

class Scene;
struct GameContent;

// "Training": a shooting range copied in by the training manager (lanes, cover, targets that
// fall when shot), a few enemies walking routes behind them that fire blanks, the player with a
// rifle, a pistol and grenades, the on-screen controls, and a pause panel with home, sound and
// look sensitivity.
void BuildTrainingScene(Scene& scene, const GameContent& content);
