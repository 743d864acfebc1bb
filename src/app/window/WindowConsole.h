#pragma once

#include <iosfwd>
#include <string>

#include "app/automation/Console.h"

class Game;
class WindowSession;

// The automation console with the game in a window. The window keeps drawing between requests
// and after every step request, and `screenshot` requests take pictures of it. The player's
// keyboard and mouse keep playing meanwhile: their events are handled as they come (a click
// presses what it lands on at once), and what they hold, press and turn for the kit waits for
// the frames the next `step` or `wait` runs, which take it in order; time moves only by those.
class WindowConsole {
 public:
  WindowConsole(Game& game, WindowSession& session);

  // Answers one request line on `out`, as the headless console does.
  void Answer(const std::string& line, std::ostream& out) { AnswerLine(console_, line, out); }
  // What the window does while no request is being answered: the events waiting are handled and
  // the game is drawn as it stands. False once the player has closed the window.
  bool Idle();
  bool quitting() const { return console_.quitting(); }

 private:
  WindowSession& session_;
  Console console_;
};

// Reads the requests from the file descriptor `inFd` without blocking the window. Ends like the
// headless console, or when the window is closed. Returns 0.
int RunConsoleInWindow(Game& game, WindowSession& session, int inFd, std::ostream& out);
