#include "screens/game/ModelledTiles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace jw {

namespace {

// Few steps per rounded corner: at the size of a tile on screen more show no difference, and every
// triangle costs the software renderer its whole bounding box.
constexpr int kCornerSteps = 2;
constexpr float kPi = 3.14159265f;
const Vec3 kTowardsLight = Normalized({-0.6f, 0.75f, 0.3f});
constexpr float kAmbient = 0.5f;
// The shadow falls away from the light, to the right and towards the player.
constexpr float kShadowShiftX = 0.16f;
constexpr float kShadowShiftZ = -0.1f;
// The shadow fades from the tile's own outline out to this far beyond the shifted one.
constexpr float kShadowSpread = 0.14f;
constexpr float kShadowStrength = 0.42f;
// The body's upper band is ivory like the face; the back below it is jade.
constexpr float kIvoryBandShare = 0.55f;
const Color kFaceColor = Color::White();
const Color kIvory = Color::FromBytes(240, 232, 212);
const Color kJade = Color::FromBytes(38, 128, 96);

float Lit(Vec3 normal) {
    return kAmbient + (1 - kAmbient) * std::max(0.0f, Dot(normal, kTowardsLight));
}

Color Shaded(Color base, float light, const ModelledTile& tile) {
    const Color tinted = base * tile.tint;
    return {tinted.r * light, tinted.g * light, tinted.b * light, tinted.a * tile.alpha};
}

}  // namespace

void ModelledTiles::RoundedOutline(const ModelledTile& tile, float inset, float y,
                                   std::vector<Vec3>& out) const {
    out.clear();
    const float halfWidth = shape_.width / 2 - inset;
    const float halfLength = shape_.length / 2 - inset;
    const float radius = std::max(0.0f, shape_.corner - inset);
    // Corner centres, counter-clockwise seen from above (x right, z away), each with its quarter turn.
    const std::array<Vec3, 4> centres = {Vec3{halfWidth - radius, 0, -halfLength + radius},
                                         Vec3{halfWidth - radius, 0, halfLength - radius},
                                         Vec3{-halfWidth + radius, 0, halfLength - radius},
                                         Vec3{-halfWidth + radius, 0, -halfLength + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSteps; ++step) {
            const float angle = (corner - 1 + static_cast<float>(step) / kCornerSteps) * kPi / 2;
            const Vec3& centre = centres[static_cast<size_t>(corner)];
            out.push_back({tile.base.x + centre.x + radius * std::cos(angle), tile.base.y + y,
                           tile.base.z + centre.z + radius * std::sin(angle)});
        }
    }
}

bool ModelledTiles::AddVertex(const TileCamera& camera, Vec3 world, Color color, Vec2 uv) {
    const std::optional<TileCamera::Projected> point = camera.Project(world);
    if (!point) return false;
    vertices_.push_back({point->at, color, uv});
    return true;
}

bool ModelledTiles::AddQuad(const TileCamera& camera, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    for (const Vec3& corner : {a, b, c, a, c, d})
        if (!AddVertex(camera, corner, color)) return false;
    return true;
}

Vec3 ModelledTiles::FaceCentre(const ModelledTile& tile) const {
    return tile.base + Vec3{0, shape_.height, 0};
}

bool ModelledTiles::ProjectShadow(const ModelledTile& tile, const TileCamera& camera) {
    vertices_.clear();
    // A band from the tile's foot, where the shadow is darkest, to the edge of the shifted and widened
    // shadow, where it has faded away. What lies under the tile is never seen, so it is not drawn.
    ModelledTile cast = tile;
    cast.base = tile.base + Vec3{kShadowShiftX, 0.002f, kShadowShiftZ};
    RoundedOutline(tile, 0, 0.002f, inner_);
    RoundedOutline(cast, -kShadowSpread, 0, outer_);
    const Color dark{0, 0, 0, kShadowStrength * tile.alpha};
    const Color faded = Color::Clear();
    for (size_t i = 0; i < inner_.size(); ++i) {
        const size_t next = (i + 1) % inner_.size();
        for (const auto& [point, color] :
             {std::pair{inner_[i], dark}, std::pair{outer_[i], faded}, std::pair{outer_[next], faded},
              std::pair{inner_[i], dark}, std::pair{outer_[next], faded}, std::pair{inner_[next], dark}})
            if (!AddVertex(camera, point, color)) return false;
    }
    return true;
}

bool ModelledTiles::ProjectSides(const ModelledTile& tile, const TileCamera& camera) {
    vertices_.clear();
    const Vec3 eye = camera.pose().eye;
    const float top = shape_.height;
    const float band = shape_.height * (1 - kIvoryBandShare);
    RoundedOutline(tile, 0, top - shape_.bevel, outer_);
    RoundedOutline(tile, shape_.bevel, top, inner_);
    RoundedOutline(tile, 0, 0, lower_);
    const size_t count = outer_.size();
    for (size_t i = 0; i < count; ++i) {
        const size_t next = (i + 1) % count;
        const Vec3 along = outer_[next] - outer_[i];
        const Vec3 outward = Normalized({along.z, 0, -along.x});
        const Vec3 middle = (outer_[i] + outer_[next]) * 0.5f;
        // Sides that face away from the eye are hidden behind the tile itself.
        if (Dot(outward, eye - middle) <= 0) continue;
        const Vec3 split{0, band - lower_[i].y + tile.base.y, 0};
        const Vec3 bandLow = lower_[i] + split, bandLowNext = lower_[next] + split;
        const float light = Lit(outward);
        if (!AddQuad(camera, lower_[i], lower_[next], bandLowNext, bandLow, Shaded(kJade, light, tile)) ||
            !AddQuad(camera, bandLow, bandLowNext, outer_[next], outer_[i], Shaded(kIvory, light, tile)))
            return false;
    }
    // The rounded top edge, between the side and the face, catches the light.
    for (size_t i = 0; i < count; ++i) {
        const size_t next = (i + 1) % count;
        const Vec3 along = outer_[next] - outer_[i];
        const Vec3 normal = Normalized(Vec3{along.z, 0, -along.x} * 0.7f + Vec3{0, 0.7f, 0});
        if (Dot(normal, eye - outer_[i]) <= 0) continue;
        if (!AddQuad(camera, outer_[i], outer_[next], inner_[next], inner_[i],
                     Shaded(kIvory, Lit(normal), tile)))
            return false;
    }
    return true;
}

bool ModelledTiles::ProjectTop(const ModelledTile& tile, const TileCamera& camera) {
    vertices_.clear();
    RoundedOutline(tile, shape_.bevel, shape_.height, inner_);
    const float halfWidth = shape_.width / 2 - shape_.bevel;
    const float halfLength = shape_.length / 2 - shape_.bevel;
    // The picture's top edge lies away from the player, so the face reads upright.
    auto uvOf = [&](const Vec3& point) {
        return Vec2{(point.x - tile.base.x + halfWidth) / (2 * halfWidth),
                    (tile.base.z + halfLength - point.z) / (2 * halfLength)};
    };
    const Color color = Shaded(kFaceColor, Lit({0, 1, 0}), tile);
    // Across the face from both ends of the outline towards its middle, in broad triangles: a fan from
    // the centre would give thin ones, each costing the software renderer its whole bounding box.
    const int count = static_cast<int>(inner_.size());
    int low = 0, high = count - 1;
    bool fromLow = true;
    while (high - low >= 2) {
        const int a = low, b = high, c = fromLow ? low + 1 : high - 1;
        for (int corner : {a, b, c})
            if (!AddVertex(camera, inner_[corner], color, uvOf(inner_[corner]))) return false;
        (fromLow ? low : high) = c;
        fromLow = !fromLow;
    }
    return true;
}

namespace {
bool SameLook(const ModelledTile& a, const ModelledTile& b) {
    return a.base == b.base && a.face.id == b.face.id && a.tint == b.tint && a.alpha == b.alpha;
}
}  // namespace

const std::array<ModelledTiles::Part, 3>& ModelledTiles::PartsOf(size_t index, const ModelledTile& tile,
                                                                 const TileCamera& camera) {
    Projected& projected = projected_[index];
    if (projected.parts[2] && SameLook(projected.tile, tile)) return projected.parts;
    projected.tile = tile;
    const auto parts = {&ModelledTiles::ProjectShadow, &ModelledTiles::ProjectSides,
                        &ModelledTiles::ProjectTop};
    size_t part = 0;
    for (auto project : parts) {
        vertices_.clear();
        projected.parts[part++] =
            (this->*project)(tile, camera) ? std::make_shared<const std::vector<Vertex>>(vertices_) : nullptr;
    }
    return projected.parts;
}

void ModelledTiles::Draw(std::span<const ModelledTile> tiles, const TileCamera& camera, Renderer& renderer) {
    if (projected_.size() != tiles.size() || !(camera.pose() == projectedPose_) ||
        !(camera.viewport() == projectedViewport_)) {
        projected_.assign(tiles.size(), Projected{});
        projectedPose_ = camera.pose();
        projectedViewport_ = camera.viewport();
    }
    order_.clear();
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i)
        if (tiles[static_cast<size_t>(i)].alpha > 0) order_.push_back(i);
    const Vec3 eye = camera.pose().eye;
    auto distance = [&](int i) {
        const Vec3 offset = tiles[static_cast<size_t>(i)].base - eye;
        return Dot(offset, offset);
    };
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const int layerA = tiles[static_cast<size_t>(a)].layer, layerB = tiles[static_cast<size_t>(b)].layer;
        if (layerA != layerB) return layerA < layerB;
        return distance(a) > distance(b);
    });
    for (size_t begin = 0; begin < order_.size();) {
        const int layer = tiles[static_cast<size_t>(order_[begin])].layer;
        size_t end = begin;
        while (end < order_.size() && tiles[static_cast<size_t>(order_[end])].layer == layer) ++end;
        for (size_t part = 0; part < 3; ++part) {
            for (size_t i = begin; i < end; ++i) {
                const size_t index = static_cast<size_t>(order_[i]);
                const ModelledTile& tile = tiles[index];
                const Part& vertices = PartsOf(index, tile, camera)[part];
                if (!vertices) continue;
                if (tile.moving) renderer.SetMoving(true);
                renderer.DrawSharedTriangles(part == 2 ? tile.face : TextureHandle{}, vertices);
                if (tile.moving) renderer.SetMoving(false);
            }
        }
        begin = end;
    }
    renderer.KeepBelow();
}

std::optional<int> ModelledTiles::Pick(std::span<const ModelledTile> tiles, const Ray& ray) const {
    std::optional<int> nearest;
    float nearestDistance = 0;
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        const ModelledTile& tile = tiles[static_cast<size_t>(i)];
        if (tile.alpha < 0.5f) continue;
        const Vec3 low = tile.base - Vec3{shape_.width / 2, 0, shape_.length / 2};
        const Vec3 high = tile.base + Vec3{shape_.width / 2, shape_.height, shape_.length / 2};
        // The slab test: the ray is inside the box between its last entry into and first exit from the
        // three pairs of planes.
        float enter = 0, leave = 1e9f;
        const std::array<float, 3> origin = {ray.origin.x, ray.origin.y, ray.origin.z};
        const std::array<float, 3> direction = {ray.direction.x, ray.direction.y, ray.direction.z};
        const std::array<float, 3> lows = {low.x, low.y, low.z}, highs = {high.x, high.y, high.z};
        bool misses = false;
        for (size_t axis = 0; axis < 3 && !misses; ++axis) {
            if (std::abs(direction[axis]) < 1e-9f) {
                misses = origin[axis] < lows[axis] || origin[axis] > highs[axis];
                continue;
            }
            float near = (lows[axis] - origin[axis]) / direction[axis];
            float far = (highs[axis] - origin[axis]) / direction[axis];
            if (near > far) std::swap(near, far);
            enter = std::max(enter, near);
            leave = std::min(leave, far);
            misses = enter > leave;
        }
        if (misses) continue;
        if (!nearest || enter < nearestDistance) {
            nearest = i;
            nearestDistance = enter;
        }
    }
    return nearest;
}

std::optional<Rect> ModelledTiles::FaceBounds(const ModelledTile& tile, const TileCamera& camera) const {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (float dx : {-shape_.width / 2, shape_.width / 2}) {
        for (float dz : {-shape_.length / 2, shape_.length / 2}) {
            const std::optional<TileCamera::Projected> point =
                camera.Project(tile.base + Vec3{dx, shape_.height, dz});
            if (!point) return std::nullopt;
            left = std::min(left, point->at.x);
            right = std::max(right, point->at.x);
            top = std::min(top, point->at.y);
            bottom = std::max(bottom, point->at.y);
        }
    }
    return Rect{left, top, right - left, bottom - top};
}

}  // namespace jw
