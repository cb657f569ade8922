/*
 * Converts between the board's world and screen pixels, and finds a camera pose that frames a set
 * of points. SetPose() builds three perpendicular unit axes and SetViewport() gives the pixel
 * area; Project() and RayThrough() both rely on these and undo each other. Fitted() uses a camera
 * of its own to try out distances and returns only the pose.
 */
#include "screens/game/TileCamera.h"

#include <algorithm>

namespace jw {

namespace {
constexpr float kNearest = 0.05f;
constexpr float kPi = 3.14159265f;
}  // namespace

void TileCamera::SetPose(const CameraPose& pose) {
    pose_ = pose;
    forward_ = Normalized(pose.target - pose.eye);
    // The screen's right lies level, across the view; looking straight down keeps x to the right.
    Vec3 across = Cross(Vec3{0, 1, 0}, forward_);
    // Looking straight down, the view is parallel to the world's up and the cross product
    // vanishes, so x is set by hand; up_ then comes out as +z, away from the player.
    if (Dot(across, across) < 1e-8f) across = {1, 0, 0};
    right_ = Normalized(across);
    up_ = Cross(forward_, right_);
}

void TileCamera::SetViewport(Rect pixels) {
    viewport_ = pixels;
}

float TileCamera::Focal() const {
    // Dividing by 360 rather than 180 gives half the field of view in radians. For a viewport 600
    // pixels high this is 300 / tan(12°), about 1411 pixels.
    return viewport_.h / 2 / std::tan(kVerticalFieldOfViewDegrees * kPi / 360);
}

std::optional<TileCamera::Projected> TileCamera::Project(Vec3 world) const {
    const Vec3 offset = world - pose_.eye;
    const float depth = Dot(offset, forward_);
    // Stops points at or behind the eye, where the division below would blow up or mirror the
    // picture.
    if (depth < kNearest) return std::nullopt;
    const float focal = Focal() / depth;
    const Vec2 centre = viewport_.Center();
    // Screen y grows downward while up_ points up, hence the minus; RayThrough() has the same
    // sign.
    return Projected{{centre.x + Dot(offset, right_) * focal, centre.y - Dot(offset, up_) * focal}, depth};
}

Ray TileCamera::RayThrough(Vec2 screen) const {
    const Vec2 centre = viewport_.Center();
    const float focal = Focal();
    const Vec3 direction =
        forward_ + right_ * ((screen.x - centre.x) / focal) - up_ * ((screen.y - centre.y) / focal);
    return {pose_.eye, Normalized(direction)};
}

CameraPose TileCamera::Fitted(std::span<const Vec3> points, float pitchDegrees, Rect viewport, float margin) {
    const float pitch = pitchDegrees * kPi / 180;
    const Vec3 back{0, std::sin(pitch), -std::cos(pitch)};
    if (points.empty()) return {back * 10, {}};
    Vec3 low = points[0], high = points[0];
    for (const Vec3& point : points) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
    }
    // Only the size of this rectangle limits the distance; its centre is used later for the slide.
    // A margin of 0.05 on a 1000 pixel width leaves 900, starting 50 in.
    const Rect inner{viewport.x + viewport.w * margin, viewport.y + viewport.h * margin,
                     viewport.w * (1 - 2 * margin), viewport.h * (1 - 2 * margin)};
    Vec3 target = (low + high) * 0.5f;
    TileCamera camera;
    camera.SetViewport(viewport);
    // The extent of the projected points; whether it fits.
    auto spread = [&](float distance, Rect& extent) {
        camera.SetPose({target + back * distance, target});
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const Vec3& world : points) {
            const std::optional<Projected> point = camera.Project(world);
            if (!point) return false;
            left = std::min(left, point->at.x);
            right = std::max(right, point->at.x);
            top = std::min(top, point->at.y);
            bottom = std::max(bottom, point->at.y);
        }
        extent = {left, top, right - left, bottom - top};
        return extent.w <= inner.w && extent.h <= inner.h;
    };
    float distance = 1;
    // Sliding the target alters the perspective and so the distance that fits, which is why both
    // are worked out again from the new target.
    for (int round = 0; round < 3; ++round) {
        // The nearest distance that fits, by halving the interval between one too near and one far enough.
        float nearer = 0.1f, farther = 400;
        Rect extent;
        for (int step = 0; step < 40; ++step) {
            const float middle = (nearer + farther) / 2;
            (spread(middle, extent) ? farther : nearer) = middle;
        }
        // `farther` is the last distance that was seen to fit, or still 400 if none did. The
        // extent must be measured again, since the last step may have tried a nearer one.
        distance = farther;
        spread(distance, extent);
        // Perspective draws the near rows larger: slide the target so the picture sits in the middle.
        const Vec2 off = extent.Center() - inner.Center();
        // At the target's depth one pixel covers distance / focal units: at distance 20 and focal
        // 1411, a picture 50 pixels too far right moves the target about 0.71 to the right.
        const float worldPerPixel = distance / camera.Focal();
        target = target + camera.right_ * (off.x * worldPerPixel) - camera.up_ * (off.y * worldPerPixel);
    }
    return {target + back * distance, target};
}

}  // namespace jw
