#pragma once

namespace jw::audiogen {

// A second-order filter section (the well-known cookbook forms); coefficients may change between samples,
// which is how formants and sweeps move.
class Biquad {
  public:
    void SetLowPass(double hz, double q);
    void SetHighPass(double hz, double q);
    // Band pass with a peak gain of one, so that sweeping the centre does not change the loudness.
    void SetBandPass(double hz, double q);

    float Process(float input);

  private:
    void SetCoefficients(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace jw::audiogen
