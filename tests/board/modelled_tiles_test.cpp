/*
 * Checks a camera that turns table points into screen points and screen points back into rays, and
 * the tiles that such rays pick and that are drawn into a picture. The picking test sends a world
 * point through Project and RayThrough to Pick, the way a tap travels. The picture tests draw one
 * frame, save it, load it again and read single pixels at projected points. Picking and picture
 * checks therefore depend on the camera as well, so a camera failure is the first one to look
 * into.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/PackedData.h"
#include "platform/sdl/SdlRenderer.h"
#include "screens/game/ModelledTiles.h"
#include "screens/game/TileCamera.h"
#include "tests/TestFolders.h"

namespace jw {
namespace {

// Both the camera viewport and the renderer take their size from this rectangle, so a projected
// point can be used directly as a pixel position in the saved picture.
constexpr Rect kScreen{0, 0, 640, 480};

// Takes from the offset the part that runs along the ray and measures what is left. The direction
// must have length one, since the dot product is not divided by its square. With origin 0,
// direction (0,0,1) and point (3,4,5), along is (0,0,5), across is (3,4,0) and the distance is 5.
// A point behind the origin is measured against the extended line.
float DistanceToRay(const Ray& ray, Vec3 point) {
    const Vec3 offset = point - ray.origin;
    const Vec3 along = ray.direction * Dot(offset, ray.direction);
    const Vec3 across = offset - along;
    return std::sqrt(Dot(across, across));
}

// The eye stands 9 above the target and 7 towards negative z, and half a unit to the side so that
// the view is not symmetric in x.
TileCamera LookingDownAt(Vec3 target) {
    TileCamera camera;
    camera.SetViewport(kScreen);
    camera.SetPose({target + Vec3{0.5f, 9, -7}, target});
    return camera;
}

TEST(TileCamera, TheRayThroughAProjectedPointPassesThroughItAndPointsBehindAreNotDrawn) {
    const TileCamera camera = LookingDownAt({0, 0, 0});
    for (Vec3 point : {Vec3{0, 0, 0}, Vec3{3, 0.5f, 2}, Vec3{-4, 1.2f, -3}, Vec3{2.5f, 0, 5}}) {
        const std::optional<TileCamera::Projected> projected = camera.Project(point);
        // Ends the test here when there is no projection, because the next line dereferences it.
        ASSERT_TRUE(projected) << point.x << "," << point.z;
        EXPECT_LT(DistanceToRay(camera.RayThrough(projected->at), point), 1e-3f) << point.x << "," << point.z;
    }
    // One step backwards from the eye lies behind the camera, where Project has to give an empty
    // result instead of a mirrored point.
    EXPECT_FALSE(camera.Project(camera.pose().eye - camera.Forward()));
    // The screen's right is the world's right, and farther rows stand higher on the screen.
    EXPECT_LT(camera.Project({-1, 0, 0})->at.x, camera.Project({1, 0, 0})->at.x);
    // Screen y grows downwards, so the farther row at z = 2 must have the smaller y.
    EXPECT_LT(camera.Project({0, 0, 2})->at.y, camera.Project({0, 0, -2})->at.y);
}

TEST(TileCamera, AFittedBoardFillsTheViewportToItsMarginOnEveryShape) {
    const Vec3 low{-6, 0, -4}, high{6, 1.5f, 4};
    for (Rect viewport : {Rect{0, 0, 1920, 1080}, Rect{100, 300, 1020, 1400}, Rect{0, 0, 800, 800}}) {
        const float margin = 0.05f;
        TileCamera camera;
        camera.SetViewport(viewport);
        // The eight corners are enough to fit the box: while it stands in front of the camera, its
        // picture lies within the outline of its projected corners.
        std::vector<Vec3> corners;
        for (float x : {low.x, high.x})
            for (float y : {low.y, high.y})
                for (float z : {low.z, high.z}) corners.push_back({x, y, z});
        camera.SetPose(TileCamera::Fitted(corners, 56, viewport, margin));
        // The limits start far outside any viewport used here, so the first corner replaces all
        // four of them.
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (float x : {low.x, high.x})
            for (float y : {low.y, high.y})
                for (float z : {low.z, high.z}) {
                    const Vec2 at = camera.Project({x, y, z})->at;
                    left = std::min(left, at.x), right = std::max(right, at.x);
                    top = std::min(top, at.y), bottom = std::max(bottom, at.y);
                }
        // The margin is taken off at both sides: 1920 by 1080 with 0.05 leaves 1728 by 972.
        const float innerWidth = viewport.w * (1 - 2 * margin), innerHeight = viewport.h * (1 - 2 * margin);
        EXPECT_LE(right - left, innerWidth + 1) << viewport.w << "x" << viewport.h;
        EXPECT_LE(bottom - top, innerHeight + 1) << viewport.w << "x" << viewport.h;
        // Tight in one direction, and in the middle.
        EXPECT_GT(std::max((right - left) / innerWidth, (bottom - top) / innerHeight), 0.98f);
        // The second viewport starts at (100, 300), so a fit that forgot the viewport's offset
        // would miss the centre here.
        EXPECT_NEAR((left + right) / 2, viewport.Center().x, 2) << viewport.w << "x" << viewport.h;
        EXPECT_NEAR((top + bottom) / 2, viewport.Center().y, 2) << viewport.w << "x" << viewport.h;
    }
}

// Two tiles side by side on the table and a third on the next layer, half over each of them.
std::vector<ModelledTile> SmallStack(const TileShape& shape) {
    std::vector<ModelledTile> tiles(3);
    tiles[0].base = {-0.635f, 0, 0};
    tiles[1].base = {0.635f, 0, 0};
    // The base is the underside of a tile: raised by one tile height, the third rests on the faces
    // of the other two.
    tiles[2].base = {0, shape.height, 0};
    tiles[2].layer = 1;
    // Each tile has one strong channel, red, green or blue, by which the picture tests recognise
    // it.
    tiles[0].tint = {1, 0.1f, 0.1f, 1};
    tiles[1].tint = {0.1f, 1, 0.1f, 1};
    tiles[2].tint = {0.1f, 0.1f, 1, 1};
    return tiles;
}

TEST(ModelledTiles, ATapPicksTheNearestBoxItsRayMeets) {
    const ModelledTiles modelled;
    const TileShape& shape = modelled.shape();
    std::vector<ModelledTile> tiles = SmallStack(shape);
    const TileCamera camera = LookingDownAt({0, 0, 0});
    // Projects the world point and casts a ray back through that screen point. The answer is the
    // first tile on the ray, which need not be the one the world point belongs to.
    auto pickAt = [&](Vec3 world) {
        return modelled.Pick(tiles, camera.RayThrough(camera.Project(world)->at));
    };
    // An empty tile stands for a tap that meets no box at all.
    struct Case {
        const char* where;
        Vec3 world;
        std::optional<int> tile;
    };
    const Case cases[] = {
        {"the upper tile's face", modelled.FaceCentre(tiles[2]), 2},
        {"the left tile's uncovered face", modelled.FaceCentre(tiles[0]) + Vec3{-0.45f, 0, 0}, 0},
        {"the right tile's uncovered face", modelled.FaceCentre(tiles[1]) + Vec3{0.45f, 0, 0}, 1},
        {"the left tile's front side", tiles[0].base + Vec3{-0.3f, shape.height / 2, -shape.length / 2}, 0},
        {"the table in front", Vec3{0, 0, -2.5f}, std::nullopt},
        {"the table to the right", Vec3{2.2f, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(pickAt(c.world), c.tile) << c.where;
    // A tile on its way out no longer takes taps: the press reaches what lies under it.
    tiles[2].alpha = 0.3f;
    // This point, at x = -0.635 + 0.3 = -0.335, is covered by the upper tile. At alpha 0.3 that
    // tile is still partly visible, yet the ray passes on to tile 0.
    EXPECT_EQ(pickAt(modelled.FaceCentre(tiles[0]) + Vec3{0.3f, 0, 0}), 0);
}

// Plain ints leave room for sums such as r + 60 and for the -1 that marks a point outside the
// picture.
struct Pixel {
    int r, g, b;
};

// Draws the stack with plain colours (no face pictures) on the software renderer and reads the picture back.
class ModelledTilesPicture : public ::testing::Test {
  protected:
    // Leaves the new picture in shot_ without releasing an earlier one, so a test that draws again
    // frees shot_ first.
    void Draw(const std::vector<ModelledTile>& tiles, const TileCamera& camera) {
        renderer_.BeginFrame(clear_);
        ModelledTiles modelled;
        modelled.Draw(tiles, camera, renderer_);
        renderer_.EndFrame();
        const auto file = jw::testing::FreshTestFolder("modelled-picture") / "frame.png";
        ASSERT_TRUE(renderer_.SaveScreenshot(file));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr);
        // RGBA32 fixes the byte order in memory as r, g, b, a on every platform, which At relies
        // on. The conversion makes a new surface, so the loaded one can go.
        shot_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~ModelledTilesPicture() override {
        if (shot_) SDL_FreeSurface(shot_);
    }
    // Rows are pitch bytes apart, which may be more than the width times 4, and a pixel takes 4
    // bytes. The point (10.7, 2.2) is cut to column 10, row 2, and read from byte 40 of that row.
    // The second bounds check is needed because EXPECT_TRUE reports a failure and carries on.
    Pixel At(Vec2 point) const {
        EXPECT_TRUE(kScreen.Contains(point)) << point.x << "," << point.y;
        if (!kScreen.Contains(point)) return {-1, -1, -1};
        const auto* row = static_cast<const Uint8*>(shot_->pixels) + static_cast<int>(point.y) * shot_->pitch;
        const int x = static_cast<int>(point.x) * 4;
        return {row[x], row[x + 1], row[x + 2]};
    }

    Color clear_ = Color::Black();
    // Must stay above renderer_, which receives it in its constructor: members are built in the
    // order of their declaration.
    PackedData packed_;
    SdlRenderer renderer_{Vec2{kScreen.w, kScreen.h}, packed_};
    SDL_Surface* shot_ = nullptr;
};

TEST_F(ModelledTilesPicture, AHigherLayerIsDrawnOverTheLowerWhateverTheOrderTheTilesComeIn) {
    const ModelledTiles modelled;
    std::vector<ModelledTile> tiles = SmallStack(modelled.shape());
    for (const Vec3 target : {Vec3{0, 0, 0}, Vec3{-1.5f, 0, 1}, Vec3{1.5f, 0, -1}}) {
        const TileCamera camera = LookingDownAt(target);
        // The upper tile first in the list, and last.
        for (bool upperFirst : {true, false}) {
            // Only the copy is reordered, so tiles[2] still means the upper tile when the sample
            // points are worked out.
            std::vector<ModelledTile> given = tiles;
            if (upperFirst) std::swap(given[0], given[2]);
            Draw(given, camera);
            const Pixel upper = At(camera.Project(modelled.FaceCentre(tiles[2]))->at);
            const Pixel left = At(camera.Project(modelled.FaceCentre(tiles[0]) + Vec3{-0.45f, 0, 0})->at);
            const Pixel right = At(camera.Project(modelled.FaceCentre(tiles[1]) + Vec3{0.45f, 0, 0})->at);
            // A lead of 60 out of 255 identifies the tile's colour while leaving room for shading.
            EXPECT_GT(upper.b, upper.r + 60) << target.x << (upperFirst ? " upper first" : "");
            EXPECT_GT(upper.b, upper.g + 60) << target.x << (upperFirst ? " upper first" : "");
            EXPECT_GT(left.r, left.b + 60) << target.x;
            EXPECT_GT(right.g, right.b + 60) << target.x;
            SDL_FreeSurface(shot_);
            // Set to null so that neither the next round nor the destructor frees the same surface
            // twice.
            shot_ = nullptr;
        }
    }
}

TEST_F(ModelledTilesPicture, ATileCastsItsShadowAwayFromTheLightAndAFadedTileIsNotDrawn) {
    const ModelledTiles modelled;
    const TileShape& shape = modelled.shape();
    std::vector<ModelledTile> tiles(1);
    const TileCamera camera = LookingDownAt({0, 0, 0});
    // A grey table can get darker, which black could not. 0.5 of 255 is 127.5 and arrives in the
    // picture as 128.
    clear_ = {0.5f, 0.5f, 0.5f, 1};
    Draw(tiles, camera);
    // The light comes from the left: the table is darkened just right of the tile, not just left of it.
    const Pixel shadowSide = At(camera.Project({shape.width / 2 + 0.2f, 0, 0})->at);
    const Pixel lightSide = At(camera.Project({-shape.width / 2 - 0.2f, 0, 0})->at);
    EXPECT_LT(shadowSide.r, lightSide.r - 15);
    // Exactly the background value: no trace of shadow may reach the lit side.
    EXPECT_EQ(lightSide.r, 128);
    SDL_FreeSurface(shot_);
    shot_ = nullptr;
    tiles[0].alpha = 0;
    Draw(tiles, camera);
    EXPECT_EQ(At(camera.Project(modelled.FaceCentre(tiles[0]))->at).r, 128);
}

}  // namespace
}  // namespace jw
