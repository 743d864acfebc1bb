#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopKitControls.h"
#include "app/render/HudMarks.h"
#include "app/render/DrawList.h"
#include "app/render/SceneDraw.h"
#include "app/render/SceneEffects.h"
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
// and `RunFrame` does exactly that. The automation console steps the game itself and only asks
// for Draw and Present after each of its frames.
//
// The sandbox ad network's banners and full-screen ads are drawn over the game
// (SandboxAdOverlay). Presses on a banner are the banner's; while a full-screen ad is shown every
// press, touch and key is the ad's, and the mouse is handed back so the player can close it.
//
// In a mission the mouse looks around (SDL's relative mode) while the player is in play, and
// points while a panel is up that wants an answer (the briefing, pause, a result, the weapon
// panel: see ModalShown); it is taken again when play goes on. Esc hands it back at any time
// (pressing the back button shown, the pause), and a click on the world takes it again. With the
// touch controls shown, the mouse stays a pointer, one more finger on them.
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
  bool mouseCaptured() const { return captured_; }
  const WindowSettings& settings() const { return settings_; }

 private:
  WindowSession(Game& game, const WindowSettings& settings);
  Vector2 ToCanvas(float windowX, float windowY) const;
  void FitCanvas();
  void Capture(bool on);
  void FollowPlay();
  void HandleKey(int scancode, bool down, bool repeat);
  void HandlePointer(int button, bool down, Vector2 windowPoint);
  void HandleFinger(std::uint32_t type, long long finger, Vector2 windowPoint);
  void WatchAds();
  void DrawWorld(int width, int height);

  Game& game_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<UiPainter> painter_;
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
  DesktopKitControls kit_;
  HudMarks hud_;
  WindowSettings settings_;
  Vector2 lastPointer_{};
  std::optional<long long> adFinger_;  // the finger the ad overlay holds as its press
  std::vector<long long> adFingers_;   // other fingers that went down on a full-screen ad
  bool closed_ = false;
  bool playing_ = false;   // the loaded scene has the kit's input
  bool inPlay_ = false;    // playing with no panel up: the mouse should look
  bool captured_ = false;  // the mouse looks around instead of pointing
  bool adCovering_ = false;  // a full-screen ad was shown when last looked
};

// Runs the game in the window until it quits or the window closes, paced by FramePacer. With
// `frames`, runs that many frames on a fixed 1/60 s clock as fast as they come (so pictures are
// repeatable), writing `screenshot` after the last one when given. Returns the exit status.
int RunWindowed(WindowSession& session, Game& game, std::optional<long long> frames,
                const std::filesystem::path& screenshot);
