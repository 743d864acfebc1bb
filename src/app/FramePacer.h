#pragma once

// Keeps the window's frames to a steady rate without spinning the processor: an idle menu
// must not burn a core, on a phone least of all.
//
// With no cap asked for, the display's vertical sync paces the frames: the swap waits for the
// display. Some displays take the request and never wait (a virtual X server, some drivers), so
// the pacer watches the frames go by; when they come much faster than the display's refresh
// rate, it paces them itself by sleeping to that rate. With a cap (`--fps N`) it sleeps to N
// frames a second from the start (vsync, where it holds, still keeps the rate at or below the
// display's). A frame that runs late is not made up by hurrying the next ones: the beat starts
// afresh from it.
//
// Time is passed in, in seconds of a steady clock, so the rule is tested without a window.
class FramePacer {
 public:
  // `cap`: frames a second at most, 0 for none; `refreshHz`: the display's rate, 0 when unknown
  // (then 60); `vsync`: whether the swap was set to wait for the display.
  FramePacer(int cap, int refreshHz, bool vsync);

  // After each presented frame, at `now`: how long to sleep before the next one, in seconds.
  double AfterFrame(double now);

  bool sleeping() const { return sleeping_; }  // pacing by sleep rather than by the display
  double period() const { return period_; }    // seconds a frame when pacing by sleep

  // Frames watched before trusting, or not, the display's wait; and how much faster than the
  // refresh rate they must come to be found unpaced.
  static constexpr int kWatchedFrames = 30;
  static constexpr double kUnpacedShare = 0.75;

 private:
  double period_;
  bool sleeping_;
  bool started_ = false;
  double next_ = 0;            // when the next frame is due, pacing by sleep
  double watchStart_ = 0;      // when the frames watched began
  int watched_ = 0;            // frame intervals since then
};
