#pragma once

#include <string>
#include <vector>

// A fresh launch in one call: every holder of process-wide state (statics that live for the run
// and start over only with a new process) back to its start values, and the state names tools
// read registered again. The game calls it once before anything else; every test fixture calls
// it first, so no test sees what an earlier one left behind.
//
// A holder adds itself once, from an inline variable in its own header:
//
//   inline const ProcessStart::Registrar kTimeControllerStart{
//       ProcessStart::Ring::Game, "TimeController", &TimeController::ResetForProcessStart};
//
// The header and not a .cpp, because the linker drops an object of a static library that
// nothing else references, its registrar with it; an inline variable is made by every object
// that includes the header. So a binary holds exactly the holders its code can reach: a test
// executable that links only the engine resets only the engine's statics.
//
// Order: ring by ring, from the bottom of the build up, so a holder starts over after everything
// it builds on; inside a ring, by holder name. Never by link or initialisation order, which
// change with the build. The names tools read state by are emptied in their own early ring, and
// only once every holder has been reset does each holder that names its state register its
// names again, in the same order.
class ProcessStart {
 public:
  enum class Ring {
    Log,         // the debug log, which any later step may write to
    StateNames,  // the names tools read state by
    Engine,      // clock, input, screen and canvas, random streams, audio, stored settings
    Physics,     // the collision and body worlds
    Navigation,  // the walkable mesh, built from the collision world's still shapes
    Platform,    // the phone's services and their stand-ins
    Kit,         // the shooter kit's hooks and settings
    Shared,      // what the screens, the mission and the ad layer hand each other
    Game,        // the screens, the mission and the ad layer
  };

  struct Holder {
    Ring ring;
    const char* name;  // the holder's type name; unique in its ring
    void (*reset)();
    void (*registerState)() = nullptr;  // registers the holder's state names, if it has any
  };

  // Adds the holder at static initialisation (see above).
  struct Registrar {
    Registrar(Ring ring, const char* name, void (*reset)(), void (*registerState)() = nullptr) {
      Add({ring, name, reset, registerState});
    }
  };

  // A second holder of the same ring and name is ignored: the first one added stays.
  static void Add(const Holder& holder);
  static void ResetAll();
  // The holders of this binary, as "Ring:Name" in the order ResetAll takes them.
  static std::vector<std::string> Holders();
};
