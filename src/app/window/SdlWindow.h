#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

// The game's window with its OpenGL context. 1280×720 by default, resizable, vsync on.
class SdlWindow {
 public:
  // Null when no window can be opened (no display, no OpenGL); `why` then says why.
  static std::unique_ptr<SdlWindow> Open(std::string& why, int width = 1280, int height = 720);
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

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};
