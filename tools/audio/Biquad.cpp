/*
 * Turns a frequency and a Q into filter coefficients and runs samples through them one at a time.
 * The setters replace the coefficients but keep the last two inputs and outputs, so retuning in
 * mid-signal carries on from the same state, and two separate signals need two objects.
 */
#include "tools/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/audio/AudioBuffer.h"

namespace jw::audiogen {

namespace {

struct Angle {
    double cosine;
    double alpha;
};

Angle AngleOf(double hz, double q) {
    // Staying below half the sample rate keeps the sine positive, and the floor on q avoids a
    // division by zero, so alpha stays above zero.
    const double limited = std::clamp(hz, 10.0, kAudioSampleRate * 0.45);
    const double omega = 2.0 * std::numbers::pi * limited / kAudioSampleRate;
    return {std::cos(omega), std::sin(omega) / (2.0 * std::max(q, 0.05))};
}

}  // namespace

void Biquad::SetLowPass(double hz, double q) {
    const Angle angle = AngleOf(hz, q);
    const double side = (1.0 - angle.cosine) / 2.0;
    SetCoefficients(side, 1.0 - angle.cosine, side, 1.0 + angle.alpha, -2.0 * angle.cosine,
                    1.0 - angle.alpha);
}

void Biquad::SetHighPass(double hz, double q) {
    const Angle angle = AngleOf(hz, q);
    const double side = (1.0 + angle.cosine) / 2.0;
    SetCoefficients(side, -(1.0 + angle.cosine), side, 1.0 + angle.alpha, -2.0 * angle.cosine,
                    1.0 - angle.alpha);
}

void Biquad::SetBandPass(double hz, double q) {
    const Angle angle = AngleOf(hz, q);
    SetCoefficients(angle.alpha, 0.0, -angle.alpha, 1.0 + angle.alpha, -2.0 * angle.cosine,
                    1.0 - angle.alpha);
}

void Biquad::SetCoefficients(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

float Biquad::Process(float input) {
    const double output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values shift first; otherwise x1_ and y1_ would be overwritten before they were
    // saved.
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return static_cast<float>(output);
}

}  // namespace jw::audiogen
