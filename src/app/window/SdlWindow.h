#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

// The game's window with its OpenGL context: desktop OpenGL 3.3 core, or with `gles` the OpenGL
// ES 3.0 a phone has (through EGL). 1280×720 by default, resizable, vsync asked for.
class SdlWindow {
 public:
  // Null when no window can be opened (no display, no OpenGL); `why` then says why.
  static std::unique_ptr<SdlWindow> Open(std::string& why, int width = 1280, int height = 720, bool gles = false);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  void ToggleFullscreen();
  void Swap();
  // In window points (what the mouse reports) and in pixels (what OpenGL draws).
  void Size(int& width, int& height) const;
  void DrawableSize(int& width, int& height) const;
  std::uint32_t id() const;
  // Whether the driver took the request to wait for the display at each swap (it may still not
  // wait: a virtual display has no refresh to wait for).
  bool vsync() const { return vsync_; }
  // The refresh rate of the display the window is on, per second; 0 when the display does not say.
  int refreshRate() const;
  // Whether a touch screen (not a touchpad) is attached.
  static bool TouchScreenAttached();
  static bool IsTouchScreen(std::int64_t touchDevice);
  // The context's version and renderer, as logged when it opened ("OpenGL ES 3.2 Mesa ... on llvmpipe").
  const std::string& contextName() const { return contextName_; }

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  std::string contextName_;
};
