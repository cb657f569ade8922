/*
 * Paints tile faces as farm pictures and lists them as resources. DrawTile hands a face box to
 * DrawBarnyardFace, which branches on the suit: circles become eggs and bamboo becomes corn cobs,
 * as many as kind.index says, while the other suits get one picture on a tinted disc. No state is
 * kept between calls, and whatever is painted later lies on top.
 */
#include "tools/art/BarnyardTiles.h"

#include "tools/art/FarmAnimals.h"
#include "tools/art/TileBody.h"

#include <vector>

namespace jw::art {

namespace {

constexpr int kWidth = 66;
constexpr int kHeight = 86;

// A position as fractions of the art box, from the left and from the top; Box::X and Box::Y turn
// it into drawing units.
struct Spot {
    double fx, fy;
};

// Where n pieces of produce lie on a face, like the pips of a die.
std::vector<Spot> CountLayout(int n) {
    switch (n) {
        case 1: return {{0.5, 0.5}};
        case 2: return {{0.5, 0.26}, {0.5, 0.74}};
        case 3: return {{0.5, 0.22}, {0.26, 0.74}, {0.74, 0.74}};
        case 4: return {{0.27, 0.26}, {0.73, 0.26}, {0.27, 0.74}, {0.73, 0.74}};
        case 5: return {{0.24, 0.2}, {0.76, 0.2}, {0.5, 0.5}, {0.24, 0.8}, {0.76, 0.8}};
        case 6: return {{0.27, 0.17}, {0.73, 0.17}, {0.27, 0.5}, {0.73, 0.5}, {0.27, 0.83}, {0.73, 0.83}};
        case 7:
            return {{0.2, 0.17}, {0.8, 0.17}, {0.2, 0.5}, {0.5, 0.5}, {0.8, 0.5}, {0.2, 0.83}, {0.8, 0.83}};
        // Four rows of two, 0.253 apart, which puts them at 0.12, 0.373, 0.626 and 0.879 of the
        // height.
        case 8: {
            std::vector<Spot> spots;
            for (int row = 0; row < 4; ++row) {
                spots.push_back({0.27, 0.12 + row * 0.253});
                spots.push_back({0.73, 0.12 + row * 0.253});
            }
            return spots;
        }
        // Nine, and also any count outside 1 to 8: a 3 x 3 grid with rows at 0.17, 0.5 and 0.83.
        default: {
            std::vector<Spot> spots;
            for (int row = 0; row < 3; ++row) {
                for (const double fx : {0.18, 0.5, 0.82}) {
                    spots.push_back({fx, 0.17 + row * 0.33});
                }
            }
            return spots;
        }
    }
}

void DrawNest(cairo_t* cr, const Box& art) {
    Ellipse(cr, art.CenterX(), art.Y(0.78), art.w * 0.45, art.h * 0.13);
    FillAndOutline(cr, Hex(0xc99a4a), Hex(0x6b4a20), 1);
    cairo_set_line_width(cr, 0.7);
    SetColor(cr, Hex(0x8a6228));
    for (int i = 0; i < 7; ++i) {
        const double x = art.X(0.1 + i * 0.13);
        cairo_move_to(cr, x, art.Y(0.7));
        cairo_line_to(cr, x + 5, art.Y(0.86));
    }
    cairo_stroke(cr);
}

void DrawEggs(cairo_t* cr, const Box& art, int count) {
    // Indexed by count, so entry 0 is a filler and count must stay within 1 to 9. Eight eggs are
    // slightly smaller than nine (14.5 against 15) because they stand in four rows instead of
    // three.
    const double heights[] = {0, 40, 25, 22, 21, 18, 17, 16, 14.5, 15};
    // The nest is painted before the egg, so that the egg covers its middle.
    if (count == 1) {
        DrawNest(cr, art);
    }
    const std::vector<Spot> spots = CountLayout(count);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const double y = count == 1 ? art.Y(0.5) : art.Y(spots[i].fy);
        DrawEgg(cr, art.X(spots[i].fx), y, heights[count], i % 2 ? Hex(0xe3ad7e) : Hex(0xfbf5e6));
    }
}

void DrawCorns(cairo_t* cr, const Box& art, int count) {
    const double lengths[] = {0, 54, 30, 26, 26, 21, 19, 19, 15.5, 18};
    const std::vector<Spot> spots = CountLayout(count);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        DrawCorn(cr, art.X(spots[i].fx), art.Y(spots[i].fy), lengths[count], i % 2 ? 0.18 : -0.18);
    }
}

void DrawBackdrop(cairo_t* cr, const Box& face, Color tint) {
    // Both radii come from the width, so the disc stays round whatever the height of the face.
    FillEllipse(cr, face.CenterX(), face.CenterY() + 3, face.w * 0.46, face.w * 0.46, tint);
}

void DrawNumberBadge(cairo_t* cr, const Box& face, int number) {
    FillCircle(cr, face.x + 8.5, face.y + 8.5, 6.8, Hex(0xd8302a));
    // The same circle is traced again to give the white rim a path to stroke.
    Ellipse(cr, face.x + 8.5, face.y + 8.5, 6.8, 6.8);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextStyle digit{"DejaVu Sans", 10, true, Hex(0xffffff)};
    DrawText(cr, std::to_string(number), face.x + 8.5, face.y + 8.7, 0, 0, digit);
}

void DrawAnimal(cairo_t* cr, const Box& box, const TileKind& kind) {
    using Painter = void (*)(cairo_t*, const Box&);
    // Character indices start at 1, hence the index - 1 below: 1 is the horse and 9 the turkey.
    // Dragon and wind indices start at 0 and are used as they are. None of them is range-checked
    // here.
    static const Painter characters[] = {DrawHorse, DrawCow,  DrawPig,   DrawBull,  DrawRabbit,
                                         DrawGoat,  DrawDuck, DrawSheep, DrawTurkey};
    static const Painter dragons[] = {DrawRooster, DrawHen, DrawChick};
    // The lambda captures nothing, so it converts to a plain Painter pointer and can share the
    // table with the named functions.
    static const Painter winds[] = {DrawTractor, DrawWindmill, DrawBarn,
                                    [](cairo_t* c, const Box& b) { DrawFarmer(c, b); }};
    switch (kind.suit) {
        case Suit::Character: characters[kind.index - 1](cr, box); break;
        case Suit::Dragon: dragons[kind.index](cr, box); break;
        case Suit::Wind: winds[kind.index](cr, box); break;
        case Suit::Flower: DrawDog(cr, box, kind.index); break;
        case Suit::Season: DrawCat(cr, box, kind.index); break;
        default: break;
    }
}

Color SuitTint(Suit suit) {
    switch (suit) {
        case Suit::Character: return Hex(0xdcefc4);
        case Suit::Dragon: return Hex(0xfbe9b0);
        case Suit::Wind: return Hex(0xcfe8f6);
        case Suit::Flower: return Hex(0xd6e0fa);
        case Suit::Season: return Hex(0xf9d6e2);
        default: return Hex(0xffffff, 0);
    }
}

TileLook BarnyardLook() {
    // The values reach the members of TileLook by position alone, so their order must follow its
    // declaration.
    return {Hex(0xfff6dc),
            Hex(0xf0dfb0),
            Hex(0xf6e2b0),
            Hex(0xb06a34),
            Hex(0x7a4420),
            Hex(0x4a2e18, 0.8),
            7,
            9,
            7};
}

void DrawBarnyardFace(cairo_t* cr, const Box& face, const TileKind& kind) {
    // Leaves 4 units free at each side, 9 at the top and 3 at the bottom.
    const Box art{face.x + 4, face.y + 9, face.w - 8, face.h - 12};
    if (kind.suit == Suit::Circle) {
        DrawEggs(cr, art, kind.index);
    } else if (kind.suit == Suit::Bamboo) {
        DrawCorns(cr, art, kind.index);
    } else {
        DrawBackdrop(cr, face, SuitTint(kind.suit));
        const Box square{face.x + 1, face.CenterY() - face.w / 2 + 3, face.w - 2, face.w - 2};
        DrawAnimal(cr, square, kind);
    }
    // The badge comes last because it reaches into the art area. Winds, dragons, flowers and
    // seasons get none: their index selects a picture and is not a face value.
    if (kind.suit == Suit::Character || kind.suit == Suit::Circle || kind.suit == Suit::Bamboo) {
        DrawNumberBadge(cr, face, kind.index);
    }
}

}  // namespace

void DrawBarnyardTile(cairo_t* cr, const TileKind& kind) {
    DrawTile(cr, kWidth, kHeight, BarnyardLook(),
             [&](cairo_t* c, const Box& face) { DrawBarnyardFace(c, face, kind); });
}

ResourceList BarnyardTileResources() {
    return TileFaceResources("Barnyard", "tiles-barnyard", kWidth, kHeight, DrawBarnyardTile);
}

}  // namespace jw::art
