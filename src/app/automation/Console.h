#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

class Game;

// The automation console: one JSON request per line in, exactly one JSON answer per line out.
// Requests reach the game only the way a player or the platform would (docs/automation.md).
class Console {
 public:
  explicit Console(Game& game) : game_(game) {}

  // The answer to one line: whatever the line holds and whatever the request throws, an answer
  // with "ok" and, when it failed, the reason.
  nlohmann::json Handle(const std::string& line);
  bool quitting() const { return quitting_; }

  // For the request handlers (Requests.h): the game they act on, and ending the session.
  Game& game() const { return game_; }
  void EndSession() { quitting_ = true; }

  // A run with a window draws the game after each step request and can take pictures of it;
  // a headless run has neither. `screenshot` returns an empty string or why it failed.
  std::function<void()> afterSteps;
  std::function<std::string(const std::string& file)> screenshot;
  // With a window: what comes before each game frame the console steps (the keyboard's and
  // mouse's events collected since reach the game), what follows it (the effects move on), and
  // the cost of the last frame drawn, as `render.stats` answers it.
  std::function<void()> beforeFrame;
  std::function<void(double realDt)> afterFrame;
  std::function<nlohmann::json()> renderStats;

 private:
  nlohmann::json Dispatch(const nlohmann::json& request);

  Game& game_;
  bool quitting_ = false;
};

// Answers one request line on `out`; blank lines ask nothing and get no answer.
void AnswerLine(Console& console, const std::string& line, std::ostream& out);

// Runs the console until end of input, a quit request or the game quitting. Returns 0.
int RunConsole(Game& game, std::istream& in, std::ostream& out);
