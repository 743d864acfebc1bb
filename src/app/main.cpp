#include <unistd.h>

#include <iostream>

#include "app/DataFolder.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/NotificationsCommand.h"
#include "app/Options.h"
#include "app/SoundDumpCommand.h"
#include "app/automation/Console.h"
#include "app/window/WindowConsole.h"
#include "app/window/WindowSession.h"
#include "sdk/DesktopBrowser.h"
#include "sdk/Device.h"

int main(int argc, char** argv) {
  Options options;
  if (auto exitStatus = ParseOptions(argc, argv, options)) return *exitStatus;
  if (!options.dumpSounds.empty()) return DumpSoundsCommand(options, std::cout, std::cerr);
  if (options.listNotifications || options.deliverDueReminders) return NotificationsCommand(options, std::cout, std::cerr);
  try {
    Game game(options);
    // Here and not in Game: every test that builds a Game must see the same fixed device, and
    // only a real run asks the machine. The console's `device` request still overrides this.
    Device::ReadFromSystem();
    if (options.headless) {
      if (options.automation) return RunConsole(game, std::cin, std::cout);
      return RunHeadless(game, options.frames);
    }
    // A desktop run shows pages in the desktop's browser; headless runs only record them.
    Device::SetOpener(OpenInDesktopBrowser);
    std::string why;
    auto session = WindowSession::Open(game, why, WindowSettings::From(options));
    if (!session) {
      std::cerr << "redmarch: " << why << "; running headless\n";
      if (!options.screenshot.empty()) {
        std::cerr << "redmarch: no screenshot without a window\n";
        return 1;
      }
      if (options.automation) return RunConsole(game, std::cin, std::cout);
      return RunHeadless(game, options.frames);
    }
    if (options.automation) return RunConsoleInWindow(game, *session, STDIN_FILENO, std::cout);
    return RunWindowed(*session, game, options.frames, options.screenshot);
  } catch (const StartupError& e) {
    std::cerr << "redmarch: " << e.what() << '\n';
    return 1;
  }
}
