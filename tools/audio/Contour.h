#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace jw::audiogen {

// A value that moves in straight lines between breakpoints (time in seconds, value); it holds the first and
// the last value outside them. Pitch glides, envelopes and vowel movements are all drawn this way.
class Contour {
  public:
    Contour(std::initializer_list<std::pair<double, double>> points);
    explicit Contour(double constant) : points_{{0.0, constant}} {}

    double At(double seconds) const;

  private:
    std::vector<std::pair<double, double>> points_;
};

}  // namespace jw::audiogen
