#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

// The game's window with its OpenGL context: desktop OpenGL 3.3 core, or with `gles` the OpenGL
// ES 3.0 a phone has (through EGL). 1280×720 by default, resizable, vsync on.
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
  // The context's version and renderer, as logged when it opened ("OpenGL ES 3.2 Mesa ... on llvmpipe").
  const std::string& contextName() const { return contextName_; }

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string contextName_;
};
