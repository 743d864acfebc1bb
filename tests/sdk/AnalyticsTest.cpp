/*
 * Checks the event log: `LogEvent` keeps each event in memory and, once `UseFile` has named a
 * file, also appends it there as one line. All of this state belongs to the process, so the
 * fixture resets it and clears its folder around each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/analytics/Analytics.h"

namespace {

class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() {
    Analytics::ResetForProcessStart();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~AnalyticsTest() override {
    Analytics::ResetForProcessStart();
    std::filesystem::remove_all(folder);
  }

  static std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The process id keeps test processes running side by side out of each other's folder. As a
  // member it is set before the constructor's body uses it.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("redmarch-analytics-" + std::to_string(::getpid()));
};

TEST_F(AnalyticsTest, EventsAreAppendedOneLineEachToTheFile) {
  const std::filesystem::path log = folder / "analytics.log";
  {
    std::ofstream(log) << "earlier_run\n";  // a file from an earlier launch is kept
  }
  Analytics::LogEvent("before_the_file");  // memory only
  // Naming a file does not write out earlier events: "before_the_file" stays in `Events()` but is
  // missing from the file.
  Analytics::UseFile(log);
  Analytics::LogEvent("iad_show_high");
  Analytics::LogEvent("rewarded_done");
  EXPECT_EQ(Contents(log), "earlier_run\niad_show_high\nrewarded_done\n");
  EXPECT_EQ(Analytics::Events(), (std::vector<std::string>{"before_the_file", "iad_show_high", "rewarded_done"}));
}

TEST_F(AnalyticsTest, FailuresThrowAndRecordNothing) {
  Analytics::FailWith("service unavailable");
  EXPECT_THROW(Analytics::LogEvent("a"), AnalyticsError);
  Analytics::FailWith("");
  Analytics::LogEvent("b");

  // `UseFile` takes the path without complaint; the missing folder shows only when the next event
  // is written.
  Analytics::UseFile(folder / "missing-folder" / "analytics.log");
  try {
    Analytics::LogEvent("c");
    ADD_FAILURE() << "an unwritable file was accepted";
  } catch (const AnalyticsError& e) {
    EXPECT_NE(std::string(e.what()).find("missing-folder"), std::string::npos) << e.what();
  }
  // A line break would turn one event into two lines of the file, so it is refused as a bad
  // argument.
  EXPECT_THROW(Analytics::LogEvent("two\nlines"), std::invalid_argument);
  // "c" is absent too: an event that could not be written is not kept in memory either.
  EXPECT_EQ(Analytics::Events(), std::vector<std::string>{"b"});
}

}  // namespace
