/*
 * Draws the high-contrast tile faces and lists them as picture resources in two forms: a flat tile
 * with a body, and a bare top for the modelled tile. Both painters pass a face box to DrawSign,
 * which picks the sign by suit and places it in fractions of that box, so one set of drawings fits
 * both sizes. The border is stroked after the sign and so lies over it. Signs and borders share
 * the black kSign, and the flower's heart reuses the white kPaper.
 */
#include "tools/art/HighContrastTiles.h"

#include <cmath>
#include <string>

#include "tools/art/TileBody.h"
#include "tools/art/TileKinds.h"

namespace jw::art {

namespace {

constexpr int kFlatWidth = 67;
constexpr int kFlatHeight = 85;
constexpr int kModelledWidth = 56;
constexpr int kModelledHeight = 78;

const Color kSign = Hex(0x000000);
const Color kPaper = Hex(0xffffff);

TileLook HighContrastLook() {
    // White face, black edge, a dark body so the layers read against any background.
    return {kPaper, Hex(0xf2f2f2), Hex(0x9a9a9a), Hex(0x202020), Hex(0x000000), kSign, 7, 9, 6};
}

void BigText(cairo_t* cr, const std::string& text, double cx, double cy, double size) {
    TextStyle style{"DejaVu Sans", size, true, kSign};
    DrawText(cr, text, cx, cy, 0, 0, style);
}

// The suit's mark under the number: a bar, a ring or a square, all solid black.
void SuitMark(cairo_t* cr, const Box& face, Suit suit) {
    // The mark scales with the face width: on a face 56 wide, r is 11.2 and the bar about 10 by
    // 23.5. The offsets of the bar and the square are half their sizes, which centres them on (cx,
    // cy).
    const double cx = face.CenterX(), cy = face.Y(0.78), r = face.w * 0.2;
    switch (suit) {
        case Suit::Bamboo:
            RoundedRect(cr, cx - r * 0.45, cy - r * 1.05, r * 0.9, r * 2.1, r * 0.3);
            SetColor(cr, kSign);
            cairo_fill(cr);
            break;
        case Suit::Circle:
            // cairo_arc draws a line from any leftover current point to its start, so the path is
            // emptied first. The finished ring spans 0.6r to 1.1r, half the stroke on either side
            // of 0.85r.
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * M_PI);
            SetColor(cr, kSign);
            cairo_set_line_width(cr, r * 0.5);
            cairo_stroke(cr);
            break;
        // DrawSign calls this for the three numbered suits, so what lands here is Suit::Character.
        default:
            cairo_rectangle(cr, cx - r, cy - r * 0.8, r * 2, r * 1.6);
            SetColor(cr, kSign);
            cairo_fill(cr);
            break;
    }
}

void Flower(cairo_t* cr, double cx, double cy, double r) {
    for (int petal = 0; petal < 5; ++petal) {
        // Petals stand 72 degrees apart, the first pointing up because y grows downwards. Their
        // outer edge is at 0.55r + 0.45r = r, so the flower fits a circle of radius r.
        const double a = petal * 2 * M_PI / 5 - M_PI / 2;
        FillCircle(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.45, kSign);
    }
    // Painted after the petals, since the white heart has to cover their black inner ends.
    FillCircle(cr, cx, cy, r * 0.25, kPaper);
}

void Sun(cairo_t* cr, double cx, double cy, double r) {
    FillCircle(cr, cx, cy, r * 0.5, kSign);
    cairo_set_line_width(cr, r * 0.18);
    SetColor(cr, kSign);
    // The rays start at 0.68r, leaving a white gap around the disc of 0.5r; they gather in one
    // path and are stroked together.
    for (int ray = 0; ray < 8; ++ray) {
        const double a = ray * M_PI / 4;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.68, cy + std::sin(a) * r * 0.68);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_stroke(cr);
}

// The index is printed as it stands for numbered suits but plus one for flowers and seasons. For
// winds and dragons it subscripts the arrays unchecked, so it must be 0 to 3 and 0 to 2.
void DrawSign(cairo_t* cr, const Box& face, const TileKind& kind) {
    static const char* winds[] = {"E", "S", "W", "N"};
    static const char* dragons[] = {"R", "G", ""};
    const double big = face.h * 0.5;
    switch (kind.suit) {
        case Suit::Bamboo:
        case Suit::Circle:
        case Suit::Character:
            BigText(cr, std::to_string(kind.index), face.CenterX(), face.Y(0.34), big * 0.92);
            SuitMark(cr, face, kind.suit);
            break;
        case Suit::Wind: BigText(cr, winds[kind.index], face.CenterX(), face.CenterY(), big * 1.1); break;
        case Suit::Dragon:
            // A dragon stands in a thick frame, so it never reads as a wind; the white dragon is the frame
            // alone, doubled, as on traditional sets.
            RoundedRect(cr, face.X(0.14), face.Y(0.16), face.w * 0.72, face.h * 0.68, 3);
            SetColor(cr, kSign);
            cairo_set_line_width(cr, 3.2);
            cairo_stroke(cr);
            if (dragons[kind.index][0] == '\0') {
                // Filled with the black set for the frame: stroking clears the path but keeps the
                // colour.
                RoundedRect(cr, face.X(0.3), face.Y(0.3), face.w * 0.4, face.h * 0.4, 2);
                cairo_fill(cr);
            } else {
                BigText(cr, dragons[kind.index], face.CenterX(), face.CenterY(), big * 0.9);
            }
            break;
        case Suit::Flower:
            Flower(cr, face.CenterX(), face.Y(0.42), face.w * 0.36);
            BigText(cr, std::to_string(kind.index + 1), face.CenterX(), face.Y(0.84), face.h * 0.2);
            break;
        case Suit::Season:
            Sun(cr, face.CenterX(), face.Y(0.42), face.w * 0.36);
            BigText(cr, std::to_string(kind.index + 1), face.CenterX(), face.Y(0.84), face.h * 0.2);
            break;
    }
}

void DrawFlatTile(cairo_t* cr, const TileKind& kind) {
    DrawTile(cr, kFlatWidth, kFlatHeight, HighContrastLook(), [&](cairo_t* c, const Box& face) {
        DrawSign(c, face, kind);
        // The strong edge, inside the face so the clip keeps it whole.
        RoundedRect(c, face.x + 1, face.y + 1, face.w - 2, face.h - 2, 5);
        SetColor(c, kSign);
        cairo_set_line_width(c, 2);
        cairo_stroke(c);
    });
}

void DrawModelledTop(cairo_t* cr, const TileKind& kind) {
    cairo_rectangle(cr, 0, 0, kModelledWidth, kModelledHeight);
    SetColor(cr, kPaper);
    cairo_fill(cr);
    const Box face{0, 0, kModelledWidth, kModelledHeight};
    DrawSign(cr, face, kind);
    // Inset by half the line width, so the 3-unit edge runs exactly from the picture's border
    // inwards.
    cairo_rectangle(cr, 1.5, 1.5, kModelledWidth - 3, kModelledHeight - 3);
    SetColor(cr, kSign);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace

ResourceList HighContrastTileResources() {
    ResourceList list =
        TileFaceResources("HighContrast", "tiles-highcontrast", kFlatWidth, kFlatHeight, DrawFlatTile);
    // Both forms share one group and differ in their folder; the modelled tops follow the flat
    // tiles.
    for (Resource& top : TileFaceResources("HighContrastModelled", "tiles-highcontrast", kModelledWidth,
                                           kModelledHeight, DrawModelledTop))
        list.push_back(std::move(top));
    return list;
}

}  // namespace jw::art
