#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/Renderer.h"
#include "screens/game/TileCamera.h"

namespace jw {

// The size of a modelled tile in world units: a box with rounded corners and a rounded top edge.
struct TileShape {
    float width = 1.21f;   // across the columns: two half-tile columns less a narrow gap
    float length = 1.66f;  // along the rows
    float height = 0.5f;
    float corner = 0.14f;
    float bevel = 0.05f;
};

// One tile as drawn this frame.
struct ModelledTile {
    Vec3 base;  // the middle of its underside
    int layer = 0;
    TextureHandle face;
    // The colour of its material: white, or the selection's or the hint's tint.
    Color tint = Color::White();
    float alpha = 1;
    // It changes from frame to frame (selected, tinted, being taken away): the renderer may keep the others.
    bool moving = false;
};

// Draws modelled tiles as lit boxes in perspective, with their faces on top and a soft shadow below, and
// finds the tile a tap's ray meets. The light comes from the left, above and a little behind the board.
//
// Drawing order, without a depth buffer: a layer never hides anything of a higher layer while the camera
// looks down from above the board, so layers go lowest first. Within a layer the tops all lie in one
// plane, above every side, so they go after all the sides, and the sides go farthest first.
class ModelledTiles {
  public:
    explicit ModelledTiles(TileShape shape = {}) : shape_(shape) {}
    const TileShape& shape() const { return shape_; }

    // Draws the tiles, the moving ones marked so, and then tells the renderer it may keep what it drew.
    void Draw(std::span<const ModelledTile> tiles, const TileCamera& camera, Renderer& renderer);
    // The tile whose box `ray` enters first, as an index into `tiles`; tiles faded below half are passed
    // through.
    std::optional<int> Pick(std::span<const ModelledTile> tiles, const Ray& ray) const;
    // The middle of a tile's face and the screen rectangle around its face.
    Vec3 FaceCentre(const ModelledTile& tile) const;
    std::optional<Rect> FaceBounds(const ModelledTile& tile, const TileCamera& camera) const;

  private:
    // The tile's outline at height `y` above its base, shrunk by `inset`, counter-clockwise from above.
    void RoundedOutline(const ModelledTile& tile, float inset, float y, std::vector<Vec3>& out) const;
    // Each fills `vertices_` with a part of the tile, projected; false behind the camera.
    bool ProjectShadow(const ModelledTile& tile, const TileCamera& camera);
    bool ProjectSides(const ModelledTile& tile, const TileCamera& camera);
    bool ProjectTop(const ModelledTile& tile, const TileCamera& camera);
    // The parts of tile `index` of `tiles` (shadow, sides, top), projected again only when the tile or the
    // camera changed since the frame before; none for a part behind the camera.
    using Part = std::shared_ptr<const std::vector<Vertex>>;
    const std::array<Part, 3>& PartsOf(size_t index, const ModelledTile& tile, const TileCamera& camera);
    // Appends the quad a-b-c-d (in order round its edge) projected, in one colour; false behind the camera.
    bool AddQuad(const TileCamera& camera, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    bool AddVertex(const TileCamera& camera, Vec3 world, Color color, Vec2 uv = {});

    TileShape shape_;
    std::vector<Vertex> vertices_;
    std::vector<Vec3> outer_;
    std::vector<Vec3> inner_;
    std::vector<Vec3> lower_;
    std::vector<int> order_;
    struct Projected {
        ModelledTile tile;
        std::array<Part, 3> parts;
    };
    std::vector<Projected> projected_;  // by the tiles' places in the span drawn
    CameraPose projectedPose_;
    Rect projectedViewport_;
};

}  // namespace jw
