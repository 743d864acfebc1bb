/*
 * Joins SDL, the game engine and OpenGL into one frame loop. SDL's events are decoded, the router
 * names a receiver for each, and the Carry overloads hand them to the ads, the kit, the pointer or
 * the engine's Input. The game step then uses what was collected, and Draw layers world, interface
 * and ads in the back buffer until Present swaps it. Opening makes the window first because the
 * painter and the world renderer need its context, and closing goes the other way. RunWindowed
 * drives all this on a fixed clock for a counted run, or on measured and paced time.
 */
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

// The steady clock never jumps when the system time is changed, so differences between two
// readings are true durations.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The engine's numbers here are left 0, middle 1, right 2. Any other button gives -1, which
// PumpEvents drops.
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
      settings_(settings) {
  // The router reads the live widgets and ad state through these pointers. Both owners are
  // declared before router_, so they are destroyed after it.
  router_.screen.widgets = &pointer_.items();
  router_.screen.ads = &ads_->screen();
}

WindowSession::~WindowSession() {
  // Relative mode belongs to SDL and not to this object, so it has to be switched off here or it
  // would outlast the session.
  if (router_.looking()) SDL_SetRelativeMouseMode(SDL_FALSE);
  audio_.reset();
  // Built on a reference to the painter, so it goes before it.
  uiDraw_.reset();
  painter_.reset();  // before the context goes with the window
  world_.reset();
  window_.reset();
}

// Each early return destroys the half-built session. Its destructor copes because resetting an
// empty pointer does nothing.
std::unique_ptr<WindowSession> WindowSession::Open(Game& game, std::string& why, const WindowSettings& settings) {
  std::unique_ptr<WindowSession> s(new WindowSession(game, settings));
  s->window_ = SdlWindow::Open(why, settings.width, settings.height, settings.gles);
  if (!s->window_) return nullptr;
  s->painter_ = UiPainter::Create(why);
  if (!s->painter_) return nullptr;
  s->uiDraw_ = std::make_unique<UiDraw>(*s->painter_);
  s->world_ = WorldRenderer::Create(why);
  if (!s->world_) return nullptr;
  // The raw pointer holds because the session stays at one heap address and owns the function that
  // captured it.
  s->worldPass = [session = s.get()](int width, int height) { session->DrawWorld(width, height); };
  // What a fight showed belongs to its scene. The flag outlives the session safely.
  game.engine().sceneLoaded.push_back([changed = std::weak_ptr<bool>(s->sceneChanged_)](Scene&) {
    // Once the session is gone the lock fails, and the callback still in the engine's list does
    // nothing.
    if (auto flag = changed.lock()) *flag = true;
  });
  s->audio_ = std::make_unique<SdlAudioDevice>();
  // Gives the canvas its shape before the first event or frame needs it.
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

// The router has already switched; this makes SDL and the holds follow.
void WindowSession::Mouse(MouseMode mode) {
  // Keep means no switch, so nothing that is held may be let go.
  if (mode == MouseMode::Keep) return;
  const bool look = mode == MouseMode::Look;
  SDL_SetRelativeMouseMode(look ? SDL_TRUE : SDL_FALSE);
  // After a switch the release of a held key or button may be routed elsewhere, so the holds are
  // dropped now.
  kit_.ReleaseAll();
  if (!look) Input::SetMouseButton(0, false);
}

// Runs before the events and again in the middle of Draw, since an ad can open or close in the
// game step between them. When the ads take over, the holds and the press under way are dropped,
// so nothing stays pressed behind an ad.
void WindowSession::WatchAds() {
  ads_->Refresh();
  const Route r = router_.WatchAds();
  Mouse(r.mouse);
  if (r.to != Receiver::Ads) return;
  kit_.ReleaseAll();
  pointer_.Cancel();
  // Button 0 is absent because Mouse lifts it when the mode changes to pointing.
  for (int button : {1, 2}) Input::SetMouseButton(button, false);
}

void WindowSession::Carry(const KeyEvent& e, const Route& r) {
  Mouse(r.mouse);
  switch (r.to) {
    case Receiver::Ads: ads_->KeyDown(e.key); return;
    case Receiver::Kit:
      Input::SetKey(e.key, e.down);
      kit_.Key(e.key, e.down);
      return;
    case Receiver::Window:
      // The key also reaches the engine's Input, as it does for Back, so the game can still see
      // it. A key that goes to the ads does not.
      Input::SetKey(e.key, e.down);
      window_->ToggleFullscreen();
      return;
    case Receiver::Back:
      Input::SetKey(e.key, e.down);
      pointer_.Back();
      return;
    default: return;
  }
}

void WindowSession::Carry(const MouseButtonEvent& e, const Route& r) {
  Mouse(r.mouse);
  if (r.adsFollow) ads_->Move(e.at);
  switch (r.to) {
    // Ads take window coordinates together with the window's size, while the widgets and Input
    // take the canvas position the router worked out.
    case Receiver::Ads: ads_->Pointer(e.button, e.down, e.at, router_.screen.width, router_.screen.height); return;
    case Receiver::Kit: kit_.MouseButton(e.button, e.down); return;
    case Receiver::Buttons:
      Input::SetMousePosition(r.canvas);
      Input::SetMouseButton(e.button, e.down);
      return;
    case Receiver::Widgets:
      if (e.down) pointer_.Press(r.canvas);
      else pointer_.Release(r.canvas);
      return;
    default: return;
  }
}

void WindowSession::Carry(const MouseMotionEvent& e, const Route& r) {
  Mouse(r.mouse);
  if (r.adsFollow) ads_->Move(e.at);
  if (r.to == Receiver::Kit) kit_.MouseMotion(e.by.x, e.by.y);
  else if (r.to == Receiver::Widgets) pointer_.Move(r.canvas);
}

void WindowSession::Carry(const WheelEvent& e, const Route& r) {
  Mouse(r.mouse);
  if (r.to == Receiver::Kit) kit_.Wheel(e.steps);
  else if (r.to == Receiver::Widgets) pointer_.Wheel(r.canvas, e.steps);
}

void WindowSession::Carry(const FingerEvent& e, const Route& r) {
  if (r.showTouchControls) {
    TouchOnly::shown = true;
    Logging::Log("Touch controls shown (a touch screen)");
  }
  Mouse(r.mouse);
  if (r.adsFollow) ads_->Move(e.at);
  using Phase = FingerEvent::Phase;
  if (r.to == Receiver::Ads) {
    // A finger acts as button 0 for the ads. Its moves are no presses, so they reach the ads only
    // through the Move call above.
    if (e.phase != Phase::Move) ads_->Pointer(0, e.phase == Phase::Down, e.at, router_.screen.width, router_.screen.height);
    return;
  }
  if (r.to != Receiver::Widgets) return;
  if (e.phase == Phase::Down) pointer_.FingerDown(e.finger, r.canvas);
  else if (e.phase == Phase::Move) pointer_.FingerMove(e.finger, r.canvas);
  else pointer_.FingerUp(e.finger, r.canvas);
}

// SDL's events into the router's, and its answers carried out, one event at a time: an event
// carried out can change what the next one meets (an ad closed, a panel gone).
bool WindowSession::PumpEvents() {
  // Brings the router up to date with the ads before the first event is routed.
  WatchAds();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Read again for each event, because an earlier one in this same loop may have toggled
    // fullscreen.
    int w = 0, h = 0;
    window_->Size(w, h);
    router_.screen.width = static_cast<float>(w);
    router_.screen.height = static_cast<float>(h);
    switch (e.type) {
      // A close is only noted: the rest of the queue is still handled, and this call and later
      // ones return false.
      case SDL_QUIT: closed_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Called directly because Mouse returns early on Keep and would then release nothing.
          kit_.ReleaseAll();
          Mouse(router_.FocusLost());
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Scancodes stand for places on the keyboard, so the keys keep their positions whatever
        // layout is set.
        const KeyEvent key{KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN, e.key.repeat != 0};
        Carry(key, router_.Key(key));
        break;
      }
      case SDL_MOUSEMOTION: {
        const MouseMotionEvent motion{{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                                      {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)}};
        Carry(motion, router_.MouseMotion(motion));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int button = EngineButton(e.button.button);
        if (button < 0) break;
        const MouseButtonEvent press{button, e.type == SDL_MOUSEBUTTONDOWN,
                                     {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}};
        Carry(press, router_.MouseButton(press));
        break;
      }
      case SDL_MOUSEWHEEL: {
        const WheelEvent wheel{static_cast<float>(e.wheel.y)};
        Carry(wheel, router_.Wheel(wheel));
        break;
      }
      // In a 1280 by 720 window a touch at (0.25, 0.5) becomes (320, 360). Only a Down can carry
      // the touch screen flag, so moves and lifts never report one.
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const FingerEvent::Phase phase = e.type == SDL_FINGERDOWN   ? FingerEvent::Phase::Down
                                         : e.type == SDL_FINGERUP ? FingerEvent::Phase::Up
                                                                  : FingerEvent::Phase::Move;
        // Touch positions are window fractions.
        const FingerEvent finger{phase, static_cast<long long>(e.tfinger.fingerId),
                                 {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)},
                                 phase == FingerEvent::Phase::Down && SdlWindow::IsTouchScreen(e.tfinger.touchId)};
        Carry(finger, router_.Finger(finger));
        break;
      }
      default: break;
    }
  }
  return !closed_;
}

void WindowSession::BeforeFrame() {
  // Looked up each frame, as a scene load can replace the object. Draw uses this answer, so a
  // scene loaded during the step counts from the next frame on.
  KitInput* kit = FindObjectOfType<KitInput>();
  playing_ = kit != nullptr;
  // Without a KitInput in the scene the filled state goes into this local and is dropped.
  KitInputState spare;
  kit_.Fill(kit ? kit->state : spare);
  // The game's labels are laid out in the pixels it is drawn in, its widgets on the canvas.
  window_->DrawableSize(Screen::width, Screen::height);
  FitCanvas();
}

void WindowSession::Step(double realDt) {
  BeforeFrame();
  // A stall of 2.5 s moves the game by 0.1 s, and a negative time by nothing. The effects get the
  // same limited time as the game.
  const double dt = std::clamp(realDt, 0.0, kLongestFrame);
  game_.engine().Step(dt);
  AfterFrame(dt);
}

void WindowSession::AfterFrame(double realDt) {
  // The flag is set by the scene callback during the step. Several loads in one step lead to one
  // Clear, made before the update so the old scene's effects do not move on.
  if (*sceneChanged_) {
    effects_.Clear();
    *sceneChanged_ = false;
  }
  effects_.Update(realDt);
  viewModel_.Update(realDt);
}

void WindowSession::DrawWorld(int width, int height) {
  sceneDraw_.Build(game_.engine(), width, height, effects_.primitives(), viewModel_.primitives(), drawList_);
  // The flash is added after Build has filled the list and before the renderer reads it.
  drawList_.flashAt = effects_.light().at;
  drawList_.flashLight = effects_.light().strength;
  world_->Draw(drawList_, width, height);
}

WindowSession::RenderStats WindowSession::renderStats() const {
  // The time is written by Present, so between a Draw and its Present it still belongs to the
  // frame before.
  return {drawList_.stats, world_->lastDrawCalls(), frameMs_};
}

void WindowSession::Draw(double realDt) {
  drawStarted_ = Now();
  if (audio_) audio_->Sync();
  FitCanvas();
  // Follows FitCanvas, so the pointer meets the widgets on the canvas size about to be drawn.
  pointer_.Refresh();
  Mouse(router_.FollowPlay(playing_));  // on the screen as it is drawn now
  int w = 0, h = 0;
  window_->DrawableSize(w, h);
  glViewport(0, 0, w, h);
  glClearColor(0.015f, 0.015f, 0.02f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (worldPass) worldPass(w, h);
  // The step may have opened an ad since the last events. Asking before the interface is built
  // lets a cancelled press show in the hovered and pressed widgets read below.
  WatchAds();
  int pointsWide = 0, pointsHigh = 0;
  window_->Size(pointsWide, pointsHigh);
  // A drawable 2560 wide in a window 1280 wide gives 2. A window of no width gives 1 instead of a
  // division by zero.
  const float pixelsPerPoint = pointsWide > 0 ? static_cast<float>(w) / static_cast<float>(pointsWide) : 1.f;
  hud_.Update(ReadHudFacts(), static_cast<float>(w), static_cast<float>(h));
  uiDraw_->Build(pointer_.items(), CanvasFit::For(static_cast<float>(w), static_cast<float>(h)),
                 {pointer_.hovered(), pointer_.pressed()}, uiList_);
  uiDraw_->AddLabels(GUI::Labels(), uiList_);
  painter_->BeginFrame(w, h, static_cast<float>(realDt));
  PaintHudMarks(painter_->under(), hud_, static_cast<float>(w), static_cast<float>(h));
  painter_->Replay(uiList_);
  ads_->Draw(painter_->over(), *painter_, static_cast<float>(w), static_cast<float>(h), pixelsPerPoint);
  painter_->EndFrame();
}

void WindowSession::Present() {
  window_->Swap();
  // Counted from the start of Draw until the swap returns, so a wait inside the swap is included
  // and the game step is not.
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
      // Closing the window ends a counted run at once, with status 0 and no picture.
      if (!session.PumpEvents()) return 0;
      session.Step(kFixedFrame);
      session.Draw(kFixedFrame);
      // The last frame stays unpresented for Screenshot to read: of 3 frames, the first two are
      // swapped.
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
    // Adding 0.5 before the cut to int rounds: a period of 0.0167 s is 59.88 a second and is
    // logged as 60.
    Logging::Log(pacer.sleeping() ? "Frames paced by sleeping, " + std::to_string(static_cast<int>(1 / pacer.period() + 0.5)) +
                                        " a second"
                                  : std::string("Frames paced by the display's vertical sync"));
  };
  tell();
  bool sleeping = pacer.sleeping();
  auto last = clock::now();
  // No frame has been measured yet, so the first one gets the fixed length.
  double dt = kFixedFrame;
  while (session.PumpEvents() && !engine.quitRequested()) {
    session.RunFrame(dt);
    // The pacer is told when the frame's work ended and answers how long to sleep. It may change
    // its mode here, which is logged once per change.
    const double wait = pacer.AfterFrame(seconds(clock::now()));
    if (pacer.sleeping() != sleeping) {
      sleeping = pacer.sleeping();
      tell();  // the display took the vertical sync but does not wait for it
    }
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    // Read after the sleep, so the next step covers work and waiting together and the game keeps
    // to real time, up to Step's limit.
    const auto now = clock::now();
    dt = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  return 0;
}
