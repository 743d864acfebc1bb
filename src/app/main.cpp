#include <iostream>

#include "app/DataFolder.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/automation/Console.h"
#include "sdk/DesktopBrowser.h"
#include "sdk/Device.h"

int main(int argc, char** argv) {
  Options options;
  if (auto exitStatus = ParseOptions(argc, argv, options)) return *exitStatus;
  try {
    Game game(options);
    if (options.automation) return RunConsole(game, std::cin, std::cout);
    // A desktop run shows pages in the desktop's browser; headless runs only record them.
    if (!options.headless) Device::SetOpener(OpenInDesktopBrowser);
    if (!options.headless) std::cerr << "redmarch: this build has no window yet; running headless\n";
    return RunHeadless(game, options.frames);
  } catch (const StartupError& e) {
    std::cerr << "redmarch: " << e.what() << '\n';
    return 1;
  }
}
