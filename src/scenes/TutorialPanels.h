#pragma once

class GameObject;
class UiTexts;

// The mission's seven control buttons (ControlButtons.h) and the tutorial's eight help pages
// under the on-screen controls' root, wired into a `TutorialController` that shows the ones of
// the level's step. Each page holds one small card, a tip, which `TutorialTips` shows one at a
// time at the left edge below the header and fades once the player has done what it says, so
// the view and the controls stay free; a tip names the keys and the mouse at a desktop and the
// on-screen controls on a touch screen. Without a step (a later level before the tutorial is
// done) the scene shows every button and no page.
void BuildTutorialPanels(GameObject* touchControls, const UiTexts& texts);
