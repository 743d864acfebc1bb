#include "app/window/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "app/Options.h"
#include "engine/log/Logging.h"

namespace {

constexpr int kSamples = 4;

// A variable set to an empty string counts as not set.
bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(std::string& why, int width, int height, bool gles) {
  // Without a desktop SDL would fall back to drawing off screen, a window nobody sees. Asking
  // for a driver by name (SDL_VIDEODRIVER) still gets it.
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
    why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  // On X11 an ES context comes through EGL; GLX would only offer desktop profiles.
  if (gles) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    why = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // A click that brings the window forward should also press what it lands on.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Touch and mouse arrive separately; each is mapped on its own.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  std::unique_ptr<SdlWindow> w(new SdlWindow);
  // Four samples a pixel where the GPU offers them, so thin kerbs and rails stop shimmering;
  // where it does not, the same window without.
  for (const int samples : {kSamples, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    w->window_ = SDL_CreateWindow("Redmarch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
      why = std::string("the window could not be opened: ") + SDL_GetError();
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) break;
    why = std::string(gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") + SDL_GetError();
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->window_ || !w->context_) return nullptr;
  why.clear();
  SDL_SetWindowMinimumSize(w->window_, kSmallestWindowWidth, kSmallestWindowHeight);
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  Logging::Log(std::string("Window open on SDL's ") + SDL_GetCurrentVideoDriver() + " video driver");
  const auto text = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "?");
  };
  w->contextName_ = text(GL_VERSION) + " on " + text(GL_RENDERER);
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  if (samples > 0 && epoxy_is_desktop_gl()) glEnable(GL_MULTISAMPLE);  // on in ES by itself
  Logging::Log("Multisampling: " + std::to_string(samples) + " samples a pixel");
  Logging::Log("OpenGL context: " + w->contextName_);
  return w;
}

SdlWindow::~SdlWindow() {
  // The context goes before its window. Either can be null here when Open gave up halfway.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::ToggleFullscreen() {
  // The desktop flag contains the plain fullscreen bit, so either kind of full screen counts and
  // is left for a window.
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::Size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

std::uint32_t SdlWindow::id() const { return SDL_GetWindowID(window_); }

int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // A failed lookup of the display or its mode gives 0, the same answer as a display with an
  // unspecified rate.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool SdlWindow::IsTouchScreen(std::int64_t touchDevice) {
  return SDL_GetTouchDeviceType(static_cast<SDL_TouchID>(touchDevice)) == SDL_TOUCH_DEVICE_DIRECT;
}

bool SdlWindow::TouchScreenAttached() {
  for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
    if (IsTouchScreen(SDL_GetTouchDevice(i))) return true;
  return false;
}
