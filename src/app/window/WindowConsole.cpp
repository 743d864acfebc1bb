/*
 * Answers automation requests from a file descriptor while the game's window stays alive.
 * RunConsoleInWindow cuts the incoming bytes into lines and hands them to the console, whose hooks
 * call back into the one WindowSession for frames, pictures and counts. Between requests, Idle
 * handles events and redraws without stepping the game.
 */
#include "app/window/WindowConsole.h"

#include <poll.h>
#include <unistd.h>

#include <string>

#include "app/window/SdlWindow.h"
#include "app/window/WindowSession.h"

namespace {
constexpr double kDrawDt = 1.0 / 60.0;
constexpr int kIdleWaitMs = 10;
}  // namespace

WindowConsole::WindowConsole(Game& game, WindowSession& session) : session_(session), console_(game) {
  console_.beforeFrame = [&session] { session.BeforeFrame(); };
  console_.afterFrame = [&session](double dt) { session.AfterFrame(dt); };
  // PumpEvents' answer is not needed here: the session remembers a close, so the next Idle returns
  // false.
  console_.afterSteps = [&session] {
    session.PumpEvents();
    session.Draw(kDrawDt);
    session.Present();
  };
  console_.renderStats = [&session] {
    const WindowSession::RenderStats s = session.renderStats();
    return nlohmann::json{{"drawCalls", s.drawCalls},
                          {"shapesConsidered", s.world.shapesConsidered},
                          {"shapesDrawn", s.world.shapesDrawn},
                          {"shapesCulled", s.world.shapesCulled},
                          {"instances", s.world.instances},
                          {"frameMs", s.frameMs},
                          {"renderer", session.window().contextName()}};
  };
  // The picture shows the game as it stands now, drawn fresh.
  console_.screenshot = [&session](const std::string& file) {
    session.Draw(kDrawDt);
    return session.Screenshot(file);
  };
}

bool WindowConsole::Idle() {
  if (!session_.PumpEvents()) return false;
  session_.Draw(kDrawDt);
  session_.Present();
  return true;
}

int RunConsoleInWindow(Game& game, WindowSession& session, int inFd, std::ostream& out) {
  WindowConsole console(game, session);
  std::string pending;
  bool endOfInput = false;
  while (!console.quitting()) {
    // One read can bring several requests or part of one, so whole lines leave the front and the
    // rest waits.
    for (std::size_t nl; !console.quitting() && (nl = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      console.Answer(line, out);
    }
    if (console.quitting()) break;
    if (endOfInput) {
      // A last request without its newline is still answered.
      if (!pending.empty()) console.Answer(pending, out);
      break;
    }
    pollfd ready{inFd, POLLIN, 0};
    if (poll(&ready, 1, kIdleWaitMs) > 0) {
      char chunk[4096];
      const ssize_t n = read(inFd, chunk, sizeof chunk);
      // End of input (0) and a read error (-1) both finish the run after one more Idle.
      if (n <= 0) endOfInput = true;
      else pending.append(chunk, static_cast<std::size_t>(n));
    }
    if (!console.Idle()) break;
  }
  return 0;
}
