#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/DesktopKitControls.h"
#include "app/render/DrawList.h"
#include "app/render/SceneDraw.h"
#include "app/render/SceneEffects.h"
#include "app/render/ViewModel.h"
#include "engine/ui/PointerEvents.h"

class Game;
class SandboxAdOverlay;
class SdlWindow;
class SdlAudioDevice;
class UiPainter;
class WorldRenderer;

// The game in a window: SDL's events in, frames drawn out. One frame is
//   PumpEvents → Step (fill the kit's input, run the game frame) → Draw (3D pass, UI pass, ads) → Present,
// and `RunFrame` does exactly that. The automation console steps the game itself and only asks
// for Draw and Present after each of its frames.
//
// The sandbox ad network's banners and full-screen ads are drawn over the game
// (SandboxAdOverlay). Presses on a banner are the banner's; while a full-screen ad is shown every
// press, touch and key is the ad's, and the mouse is handed back so the player can close it.
class WindowSession {
 public:
  // Null, with `why` set, when no window can be had (no display, no OpenGL 3.3, or with `gles`
  // no OpenGL ES 3.0).
  static std::unique_ptr<WindowSession> Open(Game& game, std::string& why, bool gles = false);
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

 private:
  explicit WindowSession(Game& game);
  Vector2 ToCanvas(float windowX, float windowY) const;
  void Capture(bool on);
  void HandleKey(int scancode, bool down, bool repeat);
  void HandlePointer(int button, bool down, Vector2 windowPoint);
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
  Vector2 lastPointer_{};
  long long finger_ = -1;  // the touch that drives the pointer
  bool closed_ = false;
  bool playing_ = false;   // the loaded scene has the kit's input
  bool captured_ = false;  // the mouse looks around instead of pointing
  bool adCovering_ = false;  // a full-screen ad was shown when last looked
};

// Runs the game in the window until it quits or the window closes. With `frames`, runs that many
// frames on a fixed 1/60 s clock (so pictures are repeatable), writing `screenshot` after the last
// one when given. Returns the exit status.
int RunWindowed(WindowSession& session, Game& game, std::optional<long long> frames,
                const std::filesystem::path& screenshot);
