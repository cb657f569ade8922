/*
 * Sorts breakpoints by time once, then reads values between them by linear interpolation. A
 * contour without points reads as zero.
 */
#include "tools/audio/Contour.h"

#include <algorithm>

namespace jw::audiogen {

Contour::Contour(std::initializer_list<std::pair<double, double>> points) : points_(points) {
    // Points at the same time keep their given order, which lets a contour jump.
    std::stable_sort(points_.begin(), points_.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
}

double Contour::At(double seconds) const {
    if (points_.empty()) return 0.0;
    if (seconds <= points_.front().first) return points_.front().second;
    if (seconds >= points_.back().first) return points_.back().second;
    // The checks above leave only times inside the range, so there is a point on both sides.
    const auto next = std::upper_bound(points_.begin(), points_.end(), seconds,
                                       [](double time, const auto& point) { return time < point.first; });
    const auto previous = next - 1;
    const double span = next->first - previous->first;
    if (span <= 0.0) return next->second;
    const double fraction = (seconds - previous->first) / span;
    return previous->second + (next->second - previous->second) * fraction;
}

}  // namespace jw::audiogen
