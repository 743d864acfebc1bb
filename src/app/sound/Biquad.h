#pragma once

#include <algorithm>
#include <cmath>

// A second-order filter section (direct form I, double state so long clips stay steady). The
// shapes are the usual bilinear-transform designs; Q 0.7071 gives a Butterworth section.
class Biquad {
 public:
  static Biquad LowPass(double hz, double q, int sampleRate) {
    const double k = Warp(hz, sampleRate), n = 1.0 / (1.0 + k / q + k * k);
    return Biquad(k * k * n, 2 * k * k * n, k * k * n, 2 * (k * k - 1) * n, (1 - k / q + k * k) * n);
  }
  static Biquad HighPass(double hz, double q, int sampleRate) {
    const double k = Warp(hz, sampleRate), n = 1.0 / (1.0 + k / q + k * k);
    return Biquad(n, -2 * n, n, 2 * (k * k - 1) * n, (1 - k / q + k * k) * n);
  }
  // Unity gain at `hz`; the band narrows as q grows.
  static Biquad BandPass(double hz, double q, int sampleRate) {
    const double k = Warp(hz, sampleRate), n = 1.0 / (1.0 + k / q + k * k);
    return Biquad(k / q * n, 0, -k / q * n, 2 * (k * k - 1) * n, (1 - k / q + k * k) * n);
  }
  // Lifts (or cuts) everything above `hz` by `gainDb`.
  static Biquad HighShelf(double hz, double q, double gainDb, int sampleRate) {
    const double k = Warp(hz, sampleRate), n = 1.0 / (1.0 + k / q + k * k);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    return Biquad((vh + vb * k / q + k * k) * n, 2 * (k * k - vh) * n, (vh - vb * k / q + k * k) * n,
                  2 * (k * k - 1) * n, (1 - k / q + k * k) * n);
  }

  // Takes another section's shape and keeps its own state, so a sweep has no seams.
  void Reshape(const Biquad& shape) {
    b0_ = shape.b0_;
    b1_ = shape.b1_;
    b2_ = shape.b2_;
    a1_ = shape.a1_;
    a2_ = shape.a2_;
  }

  float operator()(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  Biquad(double b0, double b1, double b2, double a1, double a2)
      : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
  static double Warp(double hz, int sampleRate) {
    return std::tan(3.14159265358979323846 * std::min(hz, 0.49 * sampleRate) / sampleRate);
  }

  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
