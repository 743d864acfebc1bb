/*
 * Drives the engine without a window, either for a set number of steps or in real time until told
 * to stop.
 */
#include "app/HeadlessRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/Game.h"
#include "engine/ui/GUI.h"
#include "engine/ui/RectTransform.h"

namespace {
std::atomic<bool> g_stop{false};
// The handler only sets a flag; the loop reads it between steps, so a step is never cut short.
extern "C" void OnStopSignal(int) { g_stop = true; }
}  // namespace

int RunHeadless(Game& game, std::optional<long long> frames) {
  Engine& engine = game.engine();
  // No window: the game sees the reference canvas as its screen.
  Screen::width = 1920;
  Screen::height = 1080;
  CanvasSize::Set(kCanvasWidth, kCanvasHeight);
  if (frames) {
    for (long long i = 0; i < *frames && !engine.quitRequested(); ++i) engine.Step(kFixedFrameSeconds);
    return 0;
  }
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  using clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(kFixedFrameSeconds));
  auto next = clock::now();
  while (!g_stop && !engine.quitRequested()) {
    engine.Step(kFixedFrameSeconds);
    // Counted from the last due time, not from now, so a slow step is made up by shorter sleeps
    // after it.
    next += frame;
    std::this_thread::sleep_until(next);
  }
  return 0;
}
