/*
 * Turns the command line into an Options in three stages: CLI11 parses into locals and, for plain
 * flags, straight into the result; the option combinations and window size are checked; the locals
 * are then copied over. A returned number means stop with that status, and nullopt means carry on.
 * An early stop can leave the result partly filled, so it is complete only after nullopt.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  // Ten thousand points a side is past any display; it keeps the numbers far from overflow.
  constexpr int kLargest = 10000;
  // from_chars stops at the first character it cannot use, so `end == to` demands that the whole
  // range be the number. "1280x720" splits at index 4 into 1280 and 720; in "640x480x2" the second
  // number stops at the second 'x', and the text is refused. A number too large for an int comes
  // back as an error.
  auto number = [](const char* from, const char* to, int& out) {
    const auto [end, error] = std::from_chars(from, to, out);
    return error == std::errc() && end == to && from != to;
  };
  int w = 0, h = 0;
  const char* begin = text.data();
  if (!number(begin, begin + x, w) || !number(begin + x + 1, begin + text.size(), h)) return false;
  // A minus sign parses, but a negative side then falls below the smallest window.
  if (w < kSmallestWindowWidth || h < kSmallestWindowHeight || w > kLargest || h > kLargest) return false;
  width = w;
  height = h;
  return true;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Redmarch: a first-person mission shooter"};
  cli.name("redmarch");
  std::string dataDir;
  std::string contentDir;
  std::string adsScenario;
  // A plain number cannot tell "not given" from 0, so the option pointers are kept and their
  // count() is asked after parsing.
  long long frames = 0;
  std::uint64_t seed = 0;
  cli.add_option("--data-dir", dataDir, "Folder for the stored settings and debug.log "
                                        "(default: $XDG_DATA_HOME/redmarch or ~/.local/share/redmarch)");
  cli.add_option("--content-dir", contentDir, "Folder with the game's content files (default: the build's content/)");
  cli.add_option("--ads-scenario", adsScenario,
                 "JSON file with the sandbox ad network's behaviour (default: \"network\" of content/ads.json)");
  cli.add_flag("--headless", out.headless, "Run without a window, on a fixed 1/60 s clock");
  cli.add_flag("--automation", out.automation,
               "Read JSON requests on stdin and answer on stdout, one per line (see docs/automation.md)");
  auto* framesOpt = cli.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the game's random numbers");
  std::string screenshot;
  cli.add_option("--screenshot", screenshot, "Write a PNG of the window after the last frame (with --frames)");
  cli.add_flag("--show-frame-time", out.showFrameTime, "Show the frame-time overlay in missions (for measuring)");
  cli.add_flag("--gles", out.gles, "Draw with OpenGL ES 3.0, as on a phone, instead of desktop OpenGL 3.3");
  cli.add_flag("--log-stdout", out.logStdout, "Also write the debug log to stdout (not with --automation)");
  std::string window;
  cli.add_option("--window", window, "The window's size, WIDTHxHEIGHT (default 1280x720)");
  int fps = 0;
  auto* fpsOpt = cli.add_option("--fps", fps, "Draw at most N frames a second (default: the display's refresh rate)")
                     ->check(CLI::Range(1, 1000));
  cli.add_flag("--touch", out.touch, "Show the on-screen touch controls, as on a touch screen");
  std::string dumpSounds;
  cli.add_option("--dump-sounds", dumpSounds,
                 "Write every sound the game makes into this folder as WAV files, print how loud each is, and exit");
  cli.add_flag("--notifications", out.listNotifications,
               "Print the reminders scheduled in the data folder, pending and delivered, and exit");
  cli.add_flag("--deliver-due-reminders", out.deliverDueReminders,
               "Deliver the reminders that have fallen due (once each, as the running game would), and exit; "
               "for a timer to run");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // `--help` arrives here as an exception too; exit() prints the fitting text and gives 0 for
    // it, nonzero for a bad option.
    return cli.exit(e);
  }
  // count() looks at whether the option was given, not at its value, so `--frames 0` passes this
  // check.
  if (!screenshot.empty() && !framesOpt->count()) {
    std::cerr << "redmarch: --screenshot needs --frames, the frame to take it after\n";
    return 2;
  }
  if (!screenshot.empty() && out.headless) {
    std::cerr << "redmarch: --screenshot needs a window; drop --headless\n";
    return 2;
  }
  // Without `--window` the size already in `out` stays.
  if (!window.empty() && !ParseWindowSize(window, out.windowWidth, out.windowHeight)) {
    std::cerr << "redmarch: --window takes WIDTHxHEIGHT, at least " << kSmallestWindowWidth << "x"
              << kSmallestWindowHeight << " (for example 1280x720), not '" << window << "'\n";
    return 2;
  }
  if (fpsOpt->count()) out.fps = fps;
  out.screenshot = screenshot;
  out.dumpSounds = dumpSounds;
  out.dataDir = dataDir;
  out.contentDir = contentDir;
  out.adsScenario = adsScenario;
  // `--frames 0` stores 0, while leaving the option out keeps the optional unset; `--seed 0` is
  // likewise a given seed.
  if (framesOpt->count()) out.frames = frames;
  if (seedOpt->count()) out.seed = seed;
  return std::nullopt;
}
