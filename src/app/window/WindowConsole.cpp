/*
 * Serves console requests and keeps the window alive in a single loop. Callbacks connect the
 * console's steps, statistics and screenshots to the session. Each round answers the complete
 * lines in `pending`, waits briefly for input, then handles events and draws a frame.
 */
#include "app/window/WindowConsole.h"

#include <poll.h>
#include <unistd.h>

#include <string>

#include "app/automation/Console.h"
#include "app/window/SdlWindow.h"
#include "app/window/WindowSession.h"

namespace {
constexpr double kDrawDt = 1.0 / 60.0;
constexpr int kIdleWaitMs = 10;
}  // namespace

int RunConsoleInWindow(Game& game, WindowSession& session, int inFd, std::ostream& out) {
  Console console(game);
  console.afterSteps = [&session] {
    // The result can be ignored: the session remembers a close, and the main loop's own PumpEvents
    // reports it.
    session.PumpEvents();
    session.Draw(kDrawDt);
    session.Present();
  };
  console.afterFrame = [&session](double dt) { session.AfterFrame(dt); };
  console.renderStats = [&session] {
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
  console.screenshot = [&session](const std::string& file) {
    session.Draw(kDrawDt);
    return session.Screenshot(file);
  };

  std::string pending;
  bool endOfInput = false;
  while (!console.quitting()) {
    for (std::size_t nl; !console.quitting() && (nl = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      AnswerLine(console, line, out);
    }
    if (console.quitting()) break;
    // A last request without a line break is still answered once input has ended.
    if (endOfInput) {
      if (!pending.empty()) AnswerLine(console, pending, out);
      break;
    }
    pollfd ready{inFd, POLLIN, 0};
    // The short wait lets the window draw while no input comes.
    if (poll(&ready, 1, kIdleWaitMs) > 0) {
      char chunk[4096];
      const ssize_t n = read(inFd, chunk, sizeof chunk);
      // A read error ends the input just as its regular end does.
      if (n <= 0) endOfInput = true;
      else pending.append(chunk, static_cast<std::size_t>(n));
    }
    if (!session.PumpEvents()) break;
    session.Draw(kDrawDt);
    session.Present();
  }
  return 0;
}
