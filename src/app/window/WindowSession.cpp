#include "app/window/WindowSession.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/CanvasFit.h"
#include "app/FramePacer.h"
#include "app/Game.h"
#include "app/render/HudFacts.h"
#include "app/window/HudPainter.h"
#include "app/Options.h"
#include "app/window/SandboxAdOverlay.h"
#include "app/window/Screenshot.h"
#include "app/window/SdlAudioDevice.h"
#include "app/window/SdlKeys.h"
#include "app/window/SdlWindow.h"
#include "app/window/UiPainter.h"
#include "app/window/WorldRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/log/Logging.h"
#include "engine/ui/GUI.h"
#include "engine/ui/TouchOnly.h"
#include "kit/KitInput.h"

namespace {

// A stall (a dragged window, a breakpoint) must not move the game on by seconds at once.
constexpr double kLongestFrame = 0.1;
constexpr double kFixedFrame = 1.0 / 60.0;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int EngineButton(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_MIDDLE: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    default: return -1;
  }
}

}  // namespace

WindowSettings WindowSettings::From(const Options& options) {
  WindowSettings s;
  s.width = options.windowWidth;
  s.height = options.windowHeight;
  s.fps = options.fps;
  s.touch = options.touch;
  s.gles = options.gles;
  return s;
}

WindowSession::WindowSession(Game& game, const WindowSettings& settings)
    : game_(game),
      ads_(std::make_unique<SandboxAdOverlay>(game.adNetwork())),
      pointer_(game.engine()),
      settings_(settings) {}

WindowSession::~WindowSession() {
  if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
  audio_.reset();
  painter_.reset();  // before the context goes with the window
  world_.reset();
  window_.reset();
}

std::unique_ptr<WindowSession> WindowSession::Open(Game& game, std::string& why, const WindowSettings& settings) {
  std::unique_ptr<WindowSession> s(new WindowSession(game, settings));
  s->window_ = SdlWindow::Open(why, settings.width, settings.height, settings.gles);
  if (!s->window_) return nullptr;
  s->painter_ = UiPainter::Create(why);
  if (!s->painter_) return nullptr;
  s->world_ = WorldRenderer::Create(why);
  if (!s->world_) return nullptr;
  s->worldPass = [session = s.get()](int width, int height) { session->DrawWorld(width, height); };
  // What a fight showed belongs to its scene. The flag outlives the session safely.
  game.engine().sceneLoaded.push_back([changed = std::weak_ptr<bool>(s->sceneChanged_)](Scene&) {
    if (auto flag = changed.lock()) *flag = true;
  });
  s->audio_ = std::make_unique<SdlAudioDevice>();
  s->FitCanvas();
  // A desktop's keyboard and mouse cover the touch controls; a touch screen needs them.
  const bool touchScreen = SdlWindow::TouchScreenAttached();
  TouchOnly::shown = settings.touch || touchScreen;
  Logging::Log(std::string("Touch controls ") +
               (settings.touch ? "shown (--touch)" : touchScreen ? "shown (a touch screen)" : "hidden (keyboard and mouse)"));
  return s;
}

// The layout's canvas takes the window's shape before the game's frame and before each picture,
// so a resize or F11 shows at once, and the widgets hit-tested are the ones drawn.
void WindowSession::FitCanvas() {
  int w = 0, h = 0;
  window_->Size(w, h);
  const CanvasFit fit = CanvasFit::For(static_cast<float>(w), static_cast<float>(h));
  CanvasSize::Set(fit.width, fit.height);
}

Vector2 WindowSession::ToCanvas(float windowX, float windowY) const {
  int w = 0, h = 0;
  window_->Size(w, h);
  return CanvasFit::For(static_cast<float>(w), static_cast<float>(h)).ToCanvas({windowX, windowY});
}

void WindowSession::Capture(bool on) {
  if (on == captured_) return;
  captured_ = on;
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  kit_.ReleaseAll();
  if (!on) Input::SetMouseButton(0, false);
}

// In play with nothing to answer, the mouse looks; a panel that wants the pointer, an ad or the
// end of the mission hands it back. Only the changes act, so the player's Esc and click on the
// world keep their say in between. Read from the widgets just drawn: the ones drawn before the
// last step may be gone.
void WindowSession::FollowPlay() {
  const bool inPlay = playing_ && !adCovering_ && !ModalShown(pointer_.items());
  if (inPlay != inPlay_) {
    if (!inPlay) Capture(false);
    else if (!TouchOnly::shown) Capture(true);  // on a touch screen the mouse is one more finger
  }
  inPlay_ = inPlay;
}

// A full-screen ad that came up takes over from whatever the player was holding: the game must
// not go on running, firing or pressing a button under it, and the mouse must point so the ad
// can be closed.
void WindowSession::WatchAds() {
  const bool covering = ads_->Refresh();
  if (covering && !adCovering_) {
    Capture(false);
    kit_.ReleaseAll();
    pointer_.Cancel();
    for (int button : {1, 2}) Input::SetMouseButton(button, false);
  }
  adCovering_ = covering;
}

void WindowSession::HandleKey(int scancode, bool down, bool repeat) {
  const KeyCode key = KeyFromScancode(static_cast<SDL_Scancode>(scancode));
  if (key == KeyCode::None) return;
  if (repeat) return;  // held keys stay held; a repeat is no new press
  // A shown ad has the key presses (Esc closes it, as the phone's back button does); F11 stays
  // the window's. Releases still reach the game: they only end holds, so none stays held.
  if (down && key != KeyCode::F11 && ads_->KeyDown(key)) return;
  Input::SetKey(key, down);
  if (!down) {
    kit_.Key(key, false);
    return;
  }
  if (key == KeyCode::F11) {
    window_->ToggleFullscreen();
    return;
  }
  if (key == KeyCode::Escape) {
    // In play Esc first hands the mouse back; the back button shown, if any, is pressed too
    // (a mission's pause button, a dialog's close).
    Capture(false);
    pointer_.Back();
    return;
  }
  kit_.Key(key, true);
}

// Each finger is a pointer of its own. The ad overlay, which knows one press at a time, gets the
// first finger that lands on it; while a full-screen ad covers the game every finger is the ad's.
void WindowSession::HandleFinger(std::uint32_t type, long long finger, Vector2 at) {
  int w = 0, h = 0;
  window_->Size(w, h);
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  const auto ads = std::find(adFingers_.begin(), adFingers_.end(), finger);
  const Vector2 p = ToCanvas(at.x, at.y);
  switch (type) {
    case SDL_FINGERDOWN:
      if (!adFinger_ && ads_->Pointer(0, true, at, fw, fh)) {
        adFinger_ = finger;
        return;
      }
      if (ads_->covering()) {
        adFingers_.push_back(finger);
        return;
      }
      pointer_.FingerDown(finger, p);
      return;
    case SDL_FINGERMOTION:
      if (adFinger_ == finger) ads_->Move(at);
      else if (ads == adFingers_.end()) pointer_.FingerMove(finger, p);
      return;
    case SDL_FINGERUP:
      if (adFinger_ == finger) {
        ads_->Pointer(0, false, at, fw, fh);
        adFinger_.reset();
      } else if (ads != adFingers_.end()) {
        adFingers_.erase(ads);
      } else {
        pointer_.FingerUp(finger, p);
      }
      return;
    default: return;
  }
}

void WindowSession::HandlePointer(int button, bool down, Vector2 windowPoint) {
  if (button < 0) return;
  // While looking around there is no pointer to land on a banner with.
  if (!captured_ || ads_->covering()) {
    int w = 0, h = 0;
    window_->Size(w, h);
    if (ads_->Pointer(button, down, windowPoint, static_cast<float>(w), static_cast<float>(h))) return;
  }
  if (captured_) {
    kit_.MouseButton(button, down);
    return;
  }
  const Vector2 p = ToCanvas(windowPoint.x, windowPoint.y);
  lastPointer_ = p;
  if (button != 0) {
    Input::SetMousePosition(p);
    Input::SetMouseButton(button, down);
    return;
  }
  if (down) {
    // In play, a click on the world (not on a control) takes the mouse for looking.
    if (inPlay_ && HitTest(pointer_.items(), p) < 0) {
      Capture(true);
      return;
    }
    pointer_.Press(p);
  } else {
    pointer_.Release(p);
  }
}

bool WindowSession::PumpEvents() {
  WatchAds();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: closed_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          kit_.ReleaseAll();
          Capture(false);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: HandleKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0); break;
      case SDL_MOUSEMOTION: {
        if (captured_) {
          kit_.MouseMotion(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
          break;
        }
        const Vector2 at{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        ads_->Move(at);
        lastPointer_ = ToCanvas(at.x, at.y);
        if (!ads_->covering()) pointer_.Move(lastPointer_);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        HandlePointer(EngineButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                      {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      case SDL_MOUSEWHEEL:
        if (ads_->covering()) break;
        if (captured_) kit_.Wheel(static_cast<float>(e.wheel.y));
        else pointer_.Wheel(lastPointer_, static_cast<float>(e.wheel.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // A touch screen that was not there at the start shows the touch controls once touched.
        if (e.type == SDL_FINGERDOWN && !TouchOnly::shown && SdlWindow::IsTouchScreen(e.tfinger.touchId)) {
          TouchOnly::shown = true;
          Logging::Log("Touch controls shown (a touch screen)");
        }
        // Touch positions are window fractions.
        int w = 0, h = 0;
        window_->Size(w, h);
        HandleFinger(e.type, static_cast<long long>(e.tfinger.fingerId),
                     {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)});
        break;
      }
      default: break;
    }
  }
  return !closed_;
}

void WindowSession::Step(double realDt) {
  Engine& engine = game_.engine();
  KitInput* kit = FindObjectOfType<KitInput>();
  playing_ = kit != nullptr;
  KitInputState spare;
  kit_.Fill(kit ? kit->state : spare);
  // The game's labels are laid out in the pixels it is drawn in, its widgets on the canvas.
  window_->DrawableSize(Screen::width, Screen::height);
  FitCanvas();
  const double dt = std::clamp(realDt, 0.0, kLongestFrame);
  engine.Step(dt);
  AfterFrame(dt);
}

void WindowSession::AfterFrame(double realDt) {
  if (*sceneChanged_) {
    effects_.Clear();
    *sceneChanged_ = false;
  }
  effects_.Update(realDt);
  viewModel_.Update(realDt);
}

void WindowSession::DrawWorld(int width, int height) {
  sceneDraw_.Build(game_.engine(), width, height, effects_.primitives(), viewModel_.primitives(), drawList_);
  world_->Draw(drawList_, width, height);
}

WindowSession::RenderStats WindowSession::renderStats() const {
  return {drawList_.stats, world_->lastDrawCalls(), frameMs_};
}

void WindowSession::Draw(double realDt) {
  drawStarted_ = Now();
  if (audio_) audio_->Sync();
  FitCanvas();
  pointer_.Refresh();
  FollowPlay();  // on the screen as it is drawn now
  int w = 0, h = 0;
  window_->DrawableSize(w, h);
  glViewport(0, 0, w, h);
  glClearColor(0.015f, 0.015f, 0.02f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (worldPass) worldPass(w, h);
  WatchAds();
  int pointsWide = 0, pointsHigh = 0;
  window_->Size(pointsWide, pointsHigh);
  const float pixelsPerPoint = pointsWide > 0 ? static_cast<float>(w) / static_cast<float>(pointsWide) : 1.f;
  hud_.Update(ReadHudFacts(), static_cast<float>(w), static_cast<float>(h));
  painter_->Draw(pointer_.items(), CanvasFit::For(static_cast<float>(w), static_cast<float>(h)), w, h,
                 {pointer_.hovered(), pointer_.pressed()}, static_cast<float>(realDt),
                 [&](ImDrawList& dl) {
                   painter_->DrawLabels(dl, GUI::Labels());
                   ads_->Draw(dl, *painter_, static_cast<float>(w), static_cast<float>(h), pixelsPerPoint);
                 },
                 [&](ImDrawList& dl) { PaintHudMarks(dl, hud_.lines()); });
}

void WindowSession::Present() {
  window_->Swap();
  frameMs_ = (Now() - drawStarted_) * 1000;
}

std::string WindowSession::Screenshot(const std::filesystem::path& file) {
  int w = 0, h = 0;
  window_->DrawableSize(w, h);
  return WriteScreenshot(file, w, h);
}

int RunWindowed(WindowSession& session, Game& game, std::optional<long long> frames,
                const std::filesystem::path& screenshot) {
  Engine& engine = game.engine();
  if (frames) {
    for (long long i = 0; i < *frames && !engine.quitRequested(); ++i) {
      if (!session.PumpEvents()) return 0;
      session.Step(kFixedFrame);
      session.Draw(kFixedFrame);
      if (i + 1 < *frames) session.Present();
    }
    if (!screenshot.empty()) {
      if (const std::string why = session.Screenshot(screenshot); !why.empty()) {
        std::fprintf(stderr, "redmarch: screenshot failed: %s\n", why.c_str());
        return 1;
      }
    }
    return 0;
  }
  using clock = std::chrono::steady_clock;
  const auto seconds = [](clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); };
  FramePacer pacer(session.settings().fps.value_or(0), session.window().refreshRate(), session.window().vsync());
  const auto tell = [&pacer] {
    Logging::Log(pacer.sleeping() ? "Frames paced by sleeping, " + std::to_string(static_cast<int>(1 / pacer.period() + 0.5)) +
                                        " a second"
                                  : std::string("Frames paced by the display's vertical sync"));
  };
  tell();
  bool sleeping = pacer.sleeping();
  auto last = clock::now();
  double dt = kFixedFrame;
  while (session.PumpEvents() && !engine.quitRequested()) {
    session.RunFrame(dt);
    const double wait = pacer.AfterFrame(seconds(clock::now()));
    if (pacer.sleeping() != sleeping) {
      sleeping = pacer.sleeping();
      tell();  // the display took the vertical sync but does not wait for it
    }
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    const auto now = clock::now();
    dt = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  return 0;
}
