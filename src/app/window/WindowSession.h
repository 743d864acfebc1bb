#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopKitControls.h"
#include "app/InputRouter.h"
#include "app/render/HudMarks.h"
#include "app/render/DrawList.h"
#include "app/render/SceneDraw.h"
#include "app/render/SceneEffects.h"
#include "app/render/UiDraw.h"
#include "app/render/UiDrawList.h"
#include "app/render/ViewModel.h"
#include "engine/ui/PointerEvents.h"

class Game;
struct Options;
class SandboxAdOverlay;
class SdlWindow;
class SdlAudioDevice;
class UiPainter;
class WorldRenderer;

// How the window opens and runs: from the command line, defaults for tests.
struct WindowSettings {
  int width = 1280, height = 720;  // window points
  std::optional<int> fps;          // frames a second at most; unset: the display's rate
  bool touch = false;              // the on-screen touch controls without a touch screen
  bool gles = false;               // OpenGL ES 3.0, the phone's API, instead of desktop OpenGL
  static WindowSettings From(const Options& options);
};

// The game in a window: SDL's events in, frames drawn out. One frame is
//   PumpEvents → Step (fill the kit's input, run the game frame) → Draw (3D pass, UI pass, ads) → Present,
// and `RunFrame` does exactly that. The automation console steps the game itself, with
// BeforeFrame and AfterFrame around each of its frames and Draw and Present after them.
//
// Both halves are decided headless and only carried out here. Each SDL event is decoded into
// one of InputRouter's plain events, and the Route it answers says who gets it (the ad overlay,
// the kit, the UI's pointer, the game's Input) and whether the mouse looks around (SDL's relative
// mode) or points; the rules are at the top of app/InputRouter.h. The 3D pass replays SceneDraw's
// DrawList, the UI pass UiDraw's UiDrawList; the sandbox ad network's banners and full-screen ads
// are drawn over both (SandboxAdOverlay).
//
// The touch controls (TouchOnly) are shown when a touch screen is attached, when one is first
// touched, or with `touch`; every finger is its own pointer, so they work with several at once.
class WindowSession {
 public:
  // Null, with `why` set, when no window can be had (no display, no OpenGL 3.3, or with `gles`
  // no OpenGL ES 3.0).
  static std::unique_ptr<WindowSession> Open(Game& game, std::string& why, const WindowSettings& settings = {});
  ~WindowSession();

  // Handles every event waiting. False once the player has closed the window.
  bool PumpEvents();
  void Step(double realDt);
  void Draw(double realDt);
  void Present();
  void RunFrame(double realDt) {
    Step(realDt);
    Draw(realDt);
    Present();
  }

  // A PNG of the frame last drawn, before it is presented. Empty string, or why not.
  std::string Screenshot(const std::filesystem::path& file);

  // The 3D world draws here, before the UI, into the drawable of the given size: by default
  // the loaded scene as its Camera::main() sees it, with nothing drawn when it has no camera.
  std::function<void(int width, int height)> worldPass;
  // Before each game frame, however it is stepped: the keyboard's and mouse's share of the
  // events collected since the last frame goes to the kit, and the screen takes the window's size.
  void BeforeFrame();
  // After each game frame, however it was stepped: the fight's effects and the weapon in hand
  // move on by the frame's real time.
  void AfterFrame(double realDt);

  // What the last frame drawn cost: its draw list's counts, the draw calls the 3D pass made and
  // how long drawing and presenting it took.
  struct RenderStats {
    DrawStats world;
    int drawCalls = 0;
    double frameMs = 0;
  };
  RenderStats renderStats() const;

  SdlWindow& window() { return *window_; }
  PointerEvents& pointer() { return pointer_; }
  SandboxAdOverlay& ads() { return *ads_; }
  bool closed() const { return closed_; }
  bool mouseCaptured() const { return router_.looking(); }
  const WindowSettings& settings() const { return settings_; }

 private:
  WindowSession(Game& game, const WindowSettings& settings);
  void FitCanvas();
  void Mouse(MouseMode mode);
  void Carry(const KeyEvent& e, const Route& r);
  void Carry(const MouseButtonEvent& e, const Route& r);
  void Carry(const MouseMotionEvent& e, const Route& r);
  void Carry(const WheelEvent& e, const Route& r);
  void Carry(const FingerEvent& e, const Route& r);
  void WatchAds();
  void DrawWorld(int width, int height);

  Game& game_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<UiDraw> uiDraw_;  // measures its texts with the painter's fonts
  UiDrawList uiList_;
  std::unique_ptr<SdlAudioDevice> audio_;
  std::unique_ptr<SandboxAdOverlay> ads_;
  std::unique_ptr<WorldRenderer> world_;
  SceneDraw sceneDraw_;
  DrawList drawList_;
  SceneEffects effects_;
  ViewModel viewModel_;
  std::shared_ptr<bool> sceneChanged_ = std::make_shared<bool>(false);
  double drawStarted_ = 0;  // seconds on the steady clock
  double frameMs_ = 0;
  PointerEvents pointer_;
  InputRouter router_;
  DesktopKitControls kit_;
  HudMarks hud_;
  WindowSettings settings_;
  bool closed_ = false;
  bool playing_ = false;  // the loaded scene has the kit's input
};

// Runs the game in the window until it quits or the window closes, paced by FramePacer. With
// `frames`, runs that many frames on a fixed 1/60 s clock as fast as they come (so pictures are
// repeatable), writing `screenshot` after the last one when given. Returns the exit status.
int RunWindowed(WindowSession& session, Game& game, std::optional<long long> frames,
                const std::filesystem::path& screenshot);
