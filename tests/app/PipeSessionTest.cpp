/*
 * Drives the real executable as a child process, mostly through its automation pipe: one JSON
 * request per line on stdin, one JSON answer per line on stdout. The tests cover the order of
 * answers, the device facts, how the game ends, and what it leaves in its data folder. The folder
 * is declared before the child in each test, so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "Child.h"
#include "TempFolder.h"
#include "sdk/device/SystemReadings.h"

using nlohmann::json;

namespace {

TEST(PipeSessionTest, AScriptedSessionGetsOneAnswerPerLineInOrder) {
  TempFolder data;
  Child game({"--headless", "--automation", "--data-dir", data.path().string()});
  // Sending and reading strictly alternate, so a stray line on stdout would be taken for the
  // answer to the next request and fail whatever follows.
  auto ask = [&](const std::string& line) {
    game.Send(line);
    return json::parse(game.ReadLine());
  };
  EXPECT_EQ(ask(R"({"op":"scene"})")["name"], "Start");
  json step = ask(R"({"op":"step","frames":3})");
  EXPECT_EQ(step["ok"], true);
  EXPECT_EQ(step["frame"], 3);
  // A line that cannot be parsed still gets its answer, and the requests after it show that the
  // session goes on.
  json bad = ask("this is not json");
  EXPECT_EQ(bad["ok"], false);
  EXPECT_EQ(bad["error"], "the line is not a JSON object");
  EXPECT_EQ(ask(R"({"op":"find","name":"Ani"})")["found"], true);
  EXPECT_EQ(ask(R"({"op":"prefs.set","key":"PP","int":1})")["ok"], true);
  EXPECT_EQ(ask(R"({"op":"prefs.get","key":"PP"})")["value"], 1);
  EXPECT_EQ(ask(R"({"op":"teleport"})")["error"], "unknown op 'teleport'");
  EXPECT_EQ(ask(R"({"op":"quit"})")["ok"], true);
  EXPECT_EQ(game.RestOfStdout(), "") << "nothing but answers on stdout";
  EXPECT_EQ(game.Wait(), 0);
}

// Tests that build a Game in-process see the fixed device; the real executable asks the machine,
// and the console's word is the last.
TEST(PipeSessionTest, ARealRunStartsWithTheMachinesFactsAndTheDeviceRequestOverridesThem) {
  TempFolder data;
  Child game({"--headless", "--automation", "--data-dir", data.path().string()});
  auto ask = [&](const json& request) {
    game.Send(request.dump());
    return json::parse(game.ReadLine());
  };
  // Where the machine gives no reading, the expected values are reachable and 4096 MB, so the game
  // has to fall back to the same two.
  const bool machineReachable = ReadNetworkReachable().value_or(true);
  const int machineMB = ReadSystemMemoryMB().value_or(4096);
  json facts = ask({{"op", "device"}});
  EXPECT_EQ(facts["reachable"], machineReachable);
  EXPECT_EQ(facts["memoryMB"], machineMB);

  // Both new values are derived to differ from the machine's own, so an ignored request cannot
  // pass by coincidence.
  facts = ask({{"op", "device"}, {"reachable", !machineReachable}, {"memoryMB", machineMB + 512}});
  EXPECT_EQ(facts["reachable"], !machineReachable);
  EXPECT_EQ(facts["memoryMB"], machineMB + 512);
  ask({{"op", "step"}, {"frames", 2}});
  EXPECT_EQ(ask({{"op", "state.get"}, {"name", "Device.memoryMB"}})["value"], machineMB + 512)
      << "a frame must not read the machine again";
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0);
}

TEST(PipeSessionTest, EndOfInputEndsTheGameCleanlyAndTheStoreKeepsWhatWasSet) {
  TempFolder data;
  {
    // The inner scope ends the first process before the second opens the same folder, so the 250
    // read back can only have come from disk.
    Child game({"--headless", "--automation", "--data-dir", data.path().string()});
    game.Send(R"({"op":"prefs.set","key":"LevelScore","int":250})");
    EXPECT_EQ(json::parse(game.ReadLine())["ok"], true);
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
  }
  Child again({"--headless", "--automation", "--data-dir", data.path().string()});
  again.Send(R"({"op":"prefs.get","key":"LevelScore"})");
  EXPECT_EQ(json::parse(again.ReadLine())["value"], 250);
}

TEST(PipeSessionTest, HeadlessRunForAFixedNumberOfFramesExitsZero) {
  TempFolder data;
  Child game({"--headless", "--frames", "60", "--data-dir", data.path().string()});
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "debug.log"));
  EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.db"));
}

TEST(PipeSessionTest, AnUnusableDataFolderStopsTheGameAndNamesTheFolder) {
  TempFolder data;
  // A regular file stands where a parent folder is needed, so creating "file/redmarch" fails
  // whatever permissions the user has.
  const auto blocker = data.path() / "file";
  { std::ofstream(blocker) << "x"; }
  const std::string folder = (blocker / "redmarch").string();
  Child game({"--headless", "--frames", "1", "--data-dir", folder});
  game.CloseInput();
  const std::string err = game.Stderr();
  EXPECT_NE(game.Wait(), 0);
  EXPECT_NE(err.find(folder), std::string::npos) << err;
}

}  // namespace
