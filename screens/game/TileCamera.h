#pragma once

#include <cmath>
#include <optional>
#include <span>

#include "platform/Geometry.h"

namespace jw {

// A point or direction of the modelled board's world: x to the right, y up, z away from the player along
// the rows.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};
inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 Normalized(Vec3 v) {
    const float length = std::sqrt(Dot(v, v));
    return length > 0 ? v * (1 / length) : v;
}

struct Ray {
    Vec3 origin;
    Vec3 direction;  // of length 1
};

// Where the camera stands and what it looks at; the screen's up stays the world's up.
struct CameraPose {
    Vec3 eye{0, 10, -6};
    Vec3 target{0, 0, 0};
    friend bool operator==(const CameraPose&, const CameraPose&) = default;
};

// The pinhole camera of the modelled board: projects world points into a viewport of screen pixels and turns
// a screen point back into the ray a tap follows into the world.
class TileCamera {
  public:
    void SetPose(const CameraPose& pose);
    void SetViewport(Rect pixels);
    const CameraPose& pose() const { return pose_; }
    const Rect& viewport() const { return viewport_; }
    Vec3 Forward() const { return forward_; }

    // The screen point of `world` and its distance along the view; none for a point behind the camera.
    struct Projected {
        Vec2 at;
        float depth = 0;
    };
    std::optional<Projected> Project(Vec3 world) const;
    Ray RayThrough(Vec2 screen) const;

    // A pose that looks at the points from `pitchDegrees` above the table, straight along the rows, from
    // just far enough that they fill the viewport less `margin` (a share of the viewport) on every side.
    static CameraPose Fitted(std::span<const Vec3> points, float pitchDegrees, Rect viewport, float margin);

    static constexpr float kVerticalFieldOfViewDegrees = 24;

  private:
    float Focal() const;

    CameraPose pose_;
    Rect viewport_{0, 0, 1, 1};
    Vec3 forward_{0, 0, 1};
    Vec3 right_{1, 0, 0};
    Vec3 up_{0, 1, 0};
};

}  // namespace jw
