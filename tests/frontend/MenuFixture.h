/*
 * Builds a small main-menu scene and gives the menu tests their pointers into it. BootMenu
 * registers the scenes and starts at the menu, whose builder runs Build again on each load and
 * points menu and selection at the new objects. Tests then call handlers on those two and read the
 * result with Active, Highlight and Lock, which depend on the order in which Build adds children.
 */
#pragma once

#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/TweenScale.h"
#include "frontend/MainMenu.h"
#include "frontend/MissionOneSelection.h"

// A bare main-menu scene: the menu's panels, four mode buttons with highlight and lock, the
// level-selection controller on its hidden panel with short level lists, and the music.
class MenuTest : public FrontendTest {
 protected:
  // Shorter than the level caps, so a large stored count also tests that opening stops at the end
  // of a list.
  static constexpr int kLevelsPerList = 6;

  void BootMenu() {
    // The order of these calls sets the build indexes: "Start" is 0 and "MainMenu" is 1, which is
    // the one booted below.
    Scene("Start");
    Scene("MainMenu", [this](::Scene& s) { Build(s); });
    Scene("WeaponSlection");
    Scene("GamePlay");
    Scene("Training");
    engine.Boot(1);
    engine.Step(kFrame);
  }

  void Build(::Scene& s) {
    GameObject* root = s.CreateRoot("Canvas");
    auto panel = [&](GameObject* parent, const std::string& name, bool active) {
      GameObject* g = parent->AddChild(name);
      g->SetActive(active);
      return g;
    };
    menu = root->AddComponent<MainMenu>();
    root->AddComponent<AudioSource>();
    menu->buttonSound = AudioClipLibrary::Get("click");
    menu->mainMenu = panel(root, "mainMenu", true);
    menu->modePanel = panel(root, "modePanel", false);
    GameObject* modes = panel(menu->modePanel, "modes", true);
    for (int i = 0; i < 4; ++i) {
      GameObject* b = panel(modes, "mode" + std::to_string(i + 1), true);
      // Highlight must be added before lock, since the helpers below find them as children 0 and
      // 1.
      panel(b, "highlight", false);
      // Mode 4 is open from the start, so its lock begins hidden.
      panel(b, "lock", i < 3);
      menu->modeButtons.push_back(b);
    }
    menu->LaunchMission = panel(menu->modePanel, "LaunchMission", false);
    menu->AlertPanel1 = panel(menu->modePanel, "AlertPanel1", false);
    menu->AlertPanel2 = panel(menu->modePanel, "AlertPanel2", false);
    menu->AlertPanel3 = panel(menu->modePanel, "AlertPanel3", false);
    menu->Setting = panel(root, "Setting", false);
    menu->dialogexit = panel(root, "dialogexit", false);
    // Hidden before the selection component is added, so the component does not start until a test
    // shows the panel.
    menu->lvlSelection = panel(root, "lvlSelection", false);

    selection = menu->lvlSelection->AddComponent<MissionOneSelection>();
    menu->lvlSelection->AddComponent<AudioSource>();
    selection->buttonSound = AudioClipLibrary::Get("click");
    selection->modePanel = menu->modePanel;
    selection->modes = modes;
    selection->Levels = panel(menu->lvlSelection, "Levels", true);
    selection->loading = panel(menu->lvlSelection, "loading", false);
    std::vector<GameObject*>* lists[4] = {&selection->levelsContent1, &selection->levelsContent2,
                                          &selection->levelsContent3, &selection->levelsContent4};
    for (int m = 0; m < 4; ++m) {
      GameObject* list = panel(selection->Levels, "levels" + std::to_string(m + 1), true);
      selection->levelSelections.push_back(list);
      for (int i = 0; i < kLevelsPerList; ++i) {
        GameObject* b = panel(list, "level" + std::to_string(i), true);
        // Levels begin fully closed: not clickable, not pulsing and with the lock shown. An open
        // one was therefore opened by the code under test.
        b->AddComponent<Button>()->interactable = false;
        b->AddComponent<TweenScale>()->SetEnabled(false);
        // Takes child 0 so that the lock becomes child 1, as on the mode buttons.
        panel(b, "label", true);
        panel(b, "lock", true);
        lists[m]->push_back(b);
      }
    }
    GameObject* music = s.CreateRoot("GameMusic");
    auto* source = music->AddComponent<AudioSource>();
    source->clip = AudioClipLibrary::Get("menu_music");
    source->loop = true;
    source->playOnAwake = true;
  }

  // Looks at the object's own flag, so a panel counts as active even while a parent is hidden.
  static bool Active(GameObject* g) { return g->activeSelf(); }
  static GameObject* Highlight(GameObject* modeButton) { return modeButton->children()[0].get(); }
  static GameObject* Lock(GameObject* button) { return button->children()[1].get(); }

  MainMenu* menu = nullptr;
  MissionOneSelection* selection = nullptr;
};
