#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Child.h"
#include "TempFolder.h"

// The real executable in a fresh data folder, driven through its console as QA scripts drive it,
// with the requests a session test keeps asking. Every answer is checked to be "ok".
// A file (an ad scenario, for --ads-scenario) written into a folder that lasts as long as the
// test program, for sessions to start the game with.
inline std::string ScenarioFile(const std::string& name, const std::string& text) {
  static TempFolder folder;
  const std::string file = (folder.path() / name).string();
  std::ofstream(file) << text;
  return file;
}

class ConsoleSession {
 public:
  // The network is up, whatever the machine running the test has: the ads and the placements
  // act on it.
  // In a fresh data folder of its own, or in `dataDir` (a later start of an earlier session's game).
  explicit ConsoleSession(std::vector<std::string> extraArgs = {}, const std::filesystem::path& dataDir = {})
      : game(Args(dataDir.empty() ? data.path().string() : dataDir.string(), std::move(extraArgs))) {
    Ask({{"op", "device"}, {"reachable", true}});
  }

  nlohmann::json Ask(const nlohmann::json& request) {
    game.Send(request.dump());
    nlohmann::json answer = nlohmann::json::parse(game.ReadLine());
    EXPECT_EQ(answer["ok"], true) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  // A request the game must refuse; answers its error.
  std::string Refused(const nlohmann::json& request) {
    game.Send(request.dump());
    const nlohmann::json answer = nlohmann::json::parse(game.ReadLine());
    EXPECT_EQ(answer["ok"], false) << request.dump() << " -> " << answer.dump();
    return answer.value("error", "");
  }
  nlohmann::json Find(const std::string& name) { return Ask({{"op", "find"}, {"name", name}}); }
  bool Shown(const std::string& name) {
    const nlohmann::json f = Find(name);
    return f["found"] == true && f["activeInHierarchy"] == true;
  }
  void Click(const std::string& name) { Ask({{"op", "click"}, {"name", name}}); }
  nlohmann::json Wait(double seconds) { return Ask({{"op", "wait"}, {"seconds", seconds}}); }
  int Pref(const std::string& key) { return Ask({{"op", "prefs.get"}, {"key", key}})["value"].get<int>(); }
  nlohmann::json State(const std::string& name) { return Ask({{"op", "state.get"}, {"name", name}})["value"]; }
  // From a fresh data folder through the consent to the main menu.
  void ToTheMenu() {
    Ask({{"op", "step"}});
    Wait(3.05);
    Click("Agree");
    EXPECT_EQ(Wait(3.1)["scene"], "MainMenu");
  }
  // From the main menu through mode 4's first level to the shop before it.
  void ToTheShop() {
    Click("Play");
    Click("Mode4");
    Click("LaunchMission");
    Ask({{"op", "step"}, {"frames", 2}});
    Click("Mode4Level0");
    EXPECT_EQ(Wait(2.2)["scene"], "WeaponSlection");
    Ask({{"op", "step"}});
  }
  // From a fresh data folder with consent given, to the briefing of mode 4's first level.
  void ToTheFirstMission() {
    ToTheMenu();
    ToTheShop();
    Click("SelectButton");
    ThroughTheAdBreak();
    EXPECT_EQ(Wait(10.3)["scene"], "GamePlay");
    Ask({{"op", "step"}});
  }
  // The shop's ad break before a mission, from the select: its interstitial 2 s in, closed at
  // once, and the loading circle 6 s in, where this leaves the session.
  void ThroughTheAdBreak() {
    EXPECT_TRUE(Shown("AdBreak"));
    Wait(2.1);
    ThroughTheAdBreaksEnd();
  }
  // The same from its interstitial on.
  void ThroughTheAdBreaksEnd() {
    CloseAd();
    Wait(3.9);
    EXPECT_TRUE(Shown("Loading"));
  }
  // Closes the full-screen ad on show, if there is one, as a player would; whether there was.
  bool CloseAd() {
    if (Ask({{"op", "ads.showing"}})["fullscreen"].is_null()) return false;
    Ask({{"op", "ads.close"}});
    Ask({{"op", "step"}});  // the manager hears the close on the next frame
    return true;
  }
  // Kills every enemy the objectives show, objective after objective, through the kit's damage.
  void KillEverything() {
    for (int round = 0; round < 6 && !Shown("successStatement"); ++round) {
      bool alive = false;
      const nlohmann::json list = Ask({{"op", "mission.enemies"}});
      for (const nlohmann::json& e : list["enemies"]) alive = alive || e["dead"] == false;
      if (alive) Ask({{"op", "mission.kill"}, {"all", true}});
      Wait(2.5);  // the last kill's fade to the next objective
    }
  }
  // Kills what each objective shows as soon as it shows it, until the success statement.
  void WinQuickly() {
    for (int k = 0; k < 40 && !Shown("successStatement"); ++k) {
      bool alive = false;
      const nlohmann::json list = Ask({{"op", "mission.enemies"}});  // kept: its enemies are walked below
      for (const nlohmann::json& e : list["enemies"]) alive = alive || e["dead"] == false;
      if (alive) Ask({{"op", "mission.kill"}, {"all", true}});
      Wait(0.25);
    }
  }
  bool Logged(const std::string& line) {
    const nlohmann::json log = Ask({{"op", "log"}});  // kept: the lines are walked below
    for (const nlohmann::json& l : log["lines"])
      if (l == line) return true;
    return false;
  }

  TempFolder data;
  Child game;

 private:
  static std::vector<std::string> Args(std::string dataDir, std::vector<std::string> extra) {
    std::vector<std::string> args{"--headless", "--automation", "--data-dir", std::move(dataDir)};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
};
