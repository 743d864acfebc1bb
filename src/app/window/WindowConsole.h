#pragma once

#include <iosfwd>

class Game;
class WindowSession;

// The automation console with the game in a window: requests are read from the file descriptor
// `inFd` without blocking the window, which keeps drawing between them and after every step
// request, and `screenshot` requests take pictures of it. Ends like the headless console, or when
// the window is closed. Returns 0.
int RunConsoleInWindow(Game& game, WindowSession& session, int inFd, std::ostream& out);
