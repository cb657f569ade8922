/*
 * Paints the traditional tile faces and lists them as resources. DrawTile supplies the face box,
 * DrawFace picks a painter by suit and then writes the corner index on top. Coins and sticks come
 * from tables of fractional positions scaled to the art box, characters, winds and two dragons are
 * written as Han glyphs, and flowers and seasons are small pictures. DrawClassicTile and
 * DrawClassicFace both go through DrawFace, so a change there shows with and without the tile
 * body.
 */
#include "tools/art/ClassicTiles.h"

#include "tools/art/Flora.h"
#include "tools/art/TileBody.h"
#include "tools/art/TileKinds.h"

#include <cmath>
#include <vector>

namespace jw::art {

namespace {

constexpr int kWidth = 67;
constexpr int kHeight = 85;
const char* kHanFont = "Noto Serif CJK TC";

const Color kInk = Hex(0x1b2440);
const Color kRed = Hex(0xc0262d);
const Color kGreen = Hex(0x1d7a3a);
const Color kBlue = Hex(0x1f4fa8);

TileLook ClassicLook() {
    return {Hex(0xfbf4e2),
            Hex(0xe6dcc2),
            Hex(0xf0e4c8),
            Hex(0x2f8f6a),
            Hex(0x1c5e45),
            Hex(0x3a3426, 0.75),
            7,
            9,
            6};
}

// The drawing area of a face, below the corner index.
Box ArtBox(const Box& face) {
    // The area starts 8 units down and ends 3 above the bottom edge, with 4 free at each side: a
    // face of 60 x 78 would give 52 x 67.
    return {face.x + 4, face.y + 8, face.w - 8, face.h - 11};
}

void DrawHan(cairo_t* cr, const std::string& glyph, double cx, double cy, double size, Color color) {
    TextStyle style{kHanFont, size, true, color};
    DrawText(cr, glyph, cx, cy, 0, 0, style);
}

// One coin or one stick: its centre as fractions of the art box, and its colour.
struct Pip {
    double fx, fy;
    Color color;
};

void DrawCoin(cairo_t* cr, double cx, double cy, double r, Color color) {
    // The discs are painted from the largest to the smallest, each covering the middle of the one
    // before. What remains is a coloured rim from 0.78 r to r, an ivory gap from 0.62 r to 0.78 r,
    // and a coloured core that carries the dots.
    FillCircle(cr, cx, cy, r, color);
    FillCircle(cr, cx, cy, r * 0.78, Hex(0xfbf4e2));
    FillCircle(cr, cx, cy, r * 0.62, color);
    for (int i = 0; i < 8; ++i) {
        // Eight dots, 45 degrees apart.
        const double a = i * M_PI / 4;
        FillCircle(cr, cx + std::cos(a) * r * 0.42, cy + std::sin(a) * r * 0.42, r * 0.09, Hex(0xfbf4e2));
    }
    // The centre is red unless the coin itself is red, where it would vanish. The test on the red
    // component tells them apart: kRed has 0xc0 / 255 = 0.75, while kGreen and kBlue lie near
    // 0.12.
    FillCircle(cr, cx, cy, r * 0.2, color.r > 0.6 ? kBlue : kRed);
}

// There is no case for 1, which would fall through to the nine-coin grid; DrawCircles deals with
// that count before it calls this.
std::vector<Pip> CirclePips(int count) {
    const Color b = kBlue, g = kGreen, r = kRed;
    switch (count) {
        case 2: return {{0.5, 0.25, g}, {0.5, 0.75, b}};
        case 3: return {{0.2, 0.17, b}, {0.5, 0.5, r}, {0.8, 0.83, g}};
        case 4: return {{0.27, 0.25, b}, {0.73, 0.25, g}, {0.27, 0.75, g}, {0.73, 0.75, b}};
        case 5: return {{0.22, 0.19, b}, {0.78, 0.19, g}, {0.5, 0.5, r}, {0.22, 0.81, g}, {0.78, 0.81, b}};
        case 6:
            return {{0.27, 0.16, g}, {0.73, 0.16, g}, {0.27, 0.5, r},
                    {0.73, 0.5, r},  {0.27, 0.84, r}, {0.73, 0.84, r}};
        case 7:
            return {{0.18, 0.1, g}, {0.5, 0.2, g},   {0.82, 0.3, g}, {0.28, 0.6, r},
                    {0.72, 0.6, r}, {0.28, 0.87, r}, {0.72, 0.87, r}};
        case 8: {
            std::vector<Pip> pips;
            for (int row = 0; row < 4; ++row) {
                for (const double fx : {0.28, 0.72}) {
                    pips.push_back({fx, 0.12 + row * 0.253, b});
                }
            }
            return pips;
        }
        default: {
            std::vector<Pip> pips;
            // One colour per row, from top to bottom, so the length of this array must match the
            // number of rows.
            const Color rows[] = {b, r, g};
            for (int row = 0; row < 3; ++row) {
                for (const double fx : {0.18, 0.5, 0.82}) {
                    pips.push_back({fx, 0.17 + row * 0.33, rows[row]});
                }
            }
            return pips;
        }
    }
}

double CoinRadius(int count) {
    // Indexed by count without a check, so count must be at most 9. Entries 0 and 1 are not
    // reached from DrawCircles, which draws the single coin with its own radius.
    const double radii[] = {0, 22, 11.5, 8.5, 10.5, 9, 8.5, 7, 7.2, 7.6};
    return radii[count];
}

void DrawCircles(cairo_t* cr, const Box& art, int count) {
    if (count == 1) {
        // The one of circles is a large ornate coin.
        const double cx = art.CenterX(), cy = art.CenterY(), r = 22;
        // Sixteen beads, 22.5 degrees apart. The number is even, so the alternating colours close
        // the ring without two equal neighbours.
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            FillCircle(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, 2.6, i % 2 ? kGreen : kBlue);
        }
        // The coin's radius is 22 * 0.82 = 18.04, which stays inside the inner edge of the beads
        // at 22 - 2.6 = 19.4.
        DrawCoin(cr, cx, cy, r * 0.82, kGreen);
        DrawBlossom(cr, cx, cy, 7, kRed, Hex(0xf2c14e));
        return;
    }
    for (const Pip& pip : CirclePips(count)) {
        DrawCoin(cr, art.X(pip.fx), art.Y(pip.fy), CoinRadius(count), pip.color);
    }
}

// Draws one upright stick centred on (cx, cy): first the body, then the highlight, and the knots
// last so that they cross both.
void DrawStick(cairo_t* cr, double cx, double cy, double length, Color color) {
    const double width = 6.4;
    const double top = cy - length / 2;
    RoundedRect(cr, cx - width / 2, top, width, length, 2.5);
    FillAndOutline(cr, color, Darker(color, 0.45), 0.6);
    // The highlight lies slightly left of the middle and stops 2 units short of each end.
    cairo_rectangle(cr, cx - 1.1, top + 2, 1.2, length - 4);
    SetColor(cr, Lighter(color, 0.45));
    cairo_fill(cr);
    // Knots at the top, the middle and the bottom. Each is centred on its height and wider than
    // the body, so the end ones add 1.1 units beyond the length: a stick of 26 covers 28.2 x 8
    // units, outline aside. Keep that in mind when spacing rows.
    for (const double at : {0.0, 0.5, 1.0}) {
        const double y = top + length * at;
        RoundedRect(cr, cx - width / 2 - 0.8, y - 1.1, width + 1.6, 2.2, 1);
        SetColor(cr, Darker(color, 0.35));
        cairo_fill(cr);
    }
}

// Returns the positions and sets length to suit them: 26 for layouts with rows at 0.25 and 0.75,
// and 19 for seven and nine, whose three rows are only 0.34 of the height apart. Like CirclePips
// it has no case for 1, which DrawBamboo handles first.
std::vector<Pip> BambooSticks(int count, double& length) {
    const Color g = kGreen, b = kBlue, r = kRed;
    length = 26;
    switch (count) {
        case 2: return {{0.5, 0.25, g}, {0.5, 0.75, b}};
        case 3: return {{0.5, 0.25, b}, {0.3, 0.75, g}, {0.7, 0.75, g}};
        case 4: return {{0.3, 0.25, g}, {0.7, 0.25, b}, {0.3, 0.75, b}, {0.7, 0.75, g}};
        case 5: return {{0.2, 0.25, g}, {0.8, 0.25, b}, {0.5, 0.5, r}, {0.2, 0.75, b}, {0.8, 0.75, g}};
        case 6:
            return {{0.18, 0.25, g}, {0.5, 0.25, g}, {0.82, 0.25, g},
                    {0.18, 0.75, b}, {0.5, 0.75, b}, {0.82, 0.75, b}};
        case 7:
            length = 19;
            return {{0.5, 0.16, r},  {0.18, 0.5, g}, {0.5, 0.5, b},  {0.82, 0.5, g},
                    {0.18, 0.84, g}, {0.5, 0.84, b}, {0.82, 0.84, g}};
        case 8: {
            std::vector<Pip> sticks;
            for (const double fy : {0.25, 0.75}) {
                for (const double fx : {0.12, 0.37, 0.63, 0.88}) {
                    // The upper row is green and the lower one blue.
                    sticks.push_back({fx, fy, fy < 0.5 ? g : b});
                }
            }
            return sticks;
        }
        // Here the colour goes by column, unlike the nine of circles, where it goes by row.
        default: {
            length = 19;
            std::vector<Pip> sticks;
            for (const double fy : {0.16, 0.5, 0.84}) {
                sticks.push_back({0.18, fy, g});
                sticks.push_back({0.5, fy, r});
                sticks.push_back({0.82, fy, b});
            }
            return sticks;
        }
    }
}

void DrawBird(cairo_t* cr, const Box& art) {
    // The bird is centred 4 units below the middle, which leaves room for the crest above its
    // head.
    const double cx = art.CenterX(), cy = art.CenterY() + 4;
    DrawStick(cr, cx, cy + 22, 16, kGreen);
    // Tail feathers fanning up behind the bird.
    for (int i = 0; i < 5; ++i) {
        // Angles grow clockwise because y points down, and -pi/2 is straight up. The five feathers
        // run from 0.9 radians left of upright to 0.22 right of it, so the fan leans away from the
        // beak.
        const double a = -M_PI / 2 - 0.9 + i * 0.28;
        const double tx = cx - 8 + std::cos(a) * 12, ty = cy - 2 + std::sin(a) * 14;
        // The ellipse is traced in a moved and turned system, with its long axis along the
        // feather. Cairo keeps the path across cairo_restore, so the fill and the outline
        // afterwards happen in the normal coordinates.
        cairo_save(cr);
        cairo_translate(cr, tx, ty);
        cairo_rotate(cr, a + M_PI / 2);
        Ellipse(cr, 0, 0, 3.6, 11);
        cairo_restore(cr);
        FillAndOutline(cr, i % 2 ? kBlue : kGreen, kInk, 0.5);
        // The dot sits 8 units further out than the feather's centre, which is near the tip
        // because the feather reaches 11.
        FillCircle(cr, cx - 8 + std::cos(a) * 20, cy - 2 + std::sin(a) * 22, 2.1, kRed);
    }
    Ellipse(cr, cx, cy + 4, 13, 10);
    FillAndOutline(cr, kGreen, kInk, 0.7);
    DrawLeaf(cr, cx - 8, cy + 2, 16, 5, 0.25, Hex(0x2c9b56));
    Ellipse(cr, cx + 10, cy - 9, 7, 7);
    FillAndOutline(cr, kRed, kInk, 0.7);
    FillCircle(cr, cx + 12, cy - 10, 1.6, Hex(0xfbf4e2));
    FillCircle(cr, cx + 12.4, cy - 10, 0.8, kInk);
    cairo_move_to(cr, cx + 16, cy - 11);
    cairo_line_to(cr, cx + 23, cy - 8);
    cairo_line_to(cr, cx + 16, cy - 6);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xf2a22e), kInk, 0.5);
    StarPath(cr, cx + 9, cy - 17, 4, 1.6, 3, -0.3);
    SetColor(cr, kBlue);
    cairo_fill(cr);
}

void DrawBamboo(cairo_t* cr, const Box& art, int count) {
    if (count == 1) {
        DrawBird(cr, art);
        return;
    }
    double length = 0;
    // The range expression is evaluated before the first pass of the loop, so length is already
    // set when DrawStick reads it.
    for (const Pip& stick : BambooSticks(count, length)) {
        DrawStick(cr, art.X(stick.fx), art.Y(stick.fy), length, stick.color);
    }
}

void DrawCharacter(cairo_t* cr, const Box& art, int count) {
    // The empty entry at 0 lets count index the table directly: 3 gives the third numeral. Count
    // must be 1 to 9.
    static const char* numerals[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    DrawHan(cr, numerals[count], art.CenterX(), art.Y(0.25), 24, kInk);
    DrawHan(cr, "萬", art.CenterX(), art.Y(0.72), 29, kRed);
}

void DrawWhiteDragon(cairo_t* cr, const Box& art) {
    // This dragon has no glyph; its face is a double frame with a square on each corner.
    const Box frame{art.x + 6, art.y + 5, art.w - 12, art.h - 7};
    RoundedRect(cr, frame.x, frame.y, frame.w, frame.h, 3);
    SetColor(cr, kBlue);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    // The second outline, 4.5 units further in, is still blue: the source colour stays set after a
    // stroke, and only the line width changes.
    RoundedRect(cr, frame.x + 4.5, frame.y + 4.5, frame.w - 9, frame.h - 9, 1.5);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    // The loops only collect four 6 x 6 squares, centred on the corners of the frame, in one path.
    // The fill after them paints all four at once.
    for (const double fx : {0.0, 1.0}) {
        for (const double fy : {0.0, 1.0}) {
            cairo_rectangle(cr, frame.x + frame.w * fx - 3, frame.y + frame.h * fy - 3, 6, 6);
        }
    }
    SetColor(cr, kBlue);
    cairo_fill(cr);
}

// Index 0 is the red dragon and 1 the green one; any other value gets the frame.
void DrawDragon(cairo_t* cr, const Box& art, int index) {
    if (index == 0) {
        DrawHan(cr, "中", art.CenterX(), art.CenterY(), 46, kRed);
    } else if (index == 1) {
        DrawHan(cr, "發", art.CenterX(), art.CenterY(), 40, kGreen);
    } else {
        DrawWhiteDragon(cr, art);
    }
}

void DrawPlum(cairo_t* cr, const Box& art) {
    // The branch and its twig are two subpaths of one path, so a single stroke gives them the same
    // colour and width.
    cairo_move_to(cr, art.X(0.1), art.Y(0.95));
    cairo_curve_to(cr, art.X(0.3), art.Y(0.6), art.X(0.7), art.Y(0.6), art.X(0.75), art.Y(0.15));
    cairo_move_to(cr, art.X(0.4), art.Y(0.62));
    cairo_curve_to(cr, art.X(0.25), art.Y(0.45), art.X(0.2), art.Y(0.35), art.X(0.15), art.Y(0.25));
    SetColor(cr, Hex(0x5b3a29));
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Each row holds the x and y fractions and the size of a blossom. They are painted after the
    // wood, which they partly cover.
    const double spots[][3] = {
        {0.75, 0.17, 7}, {0.18, 0.26, 6}, {0.62, 0.45, 6.5}, {0.3, 0.55, 5}, {0.8, 0.62, 5}};
    for (const auto& spot : spots) {
        DrawBlossom(cr, art.X(spot[0]), art.Y(spot[1]), spot[2], Hex(0xef7fa5), Hex(0xf6d24a), spot[0]);
    }
}

void DrawOrchid(cairo_t* cr, const Box& art) {
    for (int i = 0; i < 5; ++i) {
        // The leaves fan out evenly from one root, from 0.7 radians left of upright to 0.7 right.
        // Their lengths are 22, 28, 34, 28 and 22, longest in the middle.
        const double a = -M_PI / 2 - 0.7 + i * 0.35;
        DrawLeaf(cr, art.X(0.5), art.Y(0.98), 34 - std::abs(i - 2) * 6, 2.6, a, Hex(0x2f8a45));
    }
    const double spots[][2] = {{0.28, 0.3}, {0.68, 0.2}, {0.56, 0.5}};
    for (const auto& spot : spots) {
        DrawPetalRing(cr, art.X(spot[0]), art.Y(spot[1]), 8, 4.6, 5, Hex(0x9a5fc7), spot[0] * 3);
        FillCircle(cr, art.X(spot[0]), art.Y(spot[1]), 1.8, Hex(0xf6d24a));
    }
}

void DrawChrysanthemum(cairo_t* cr, const Box& art) {
    cairo_move_to(cr, art.X(0.5), art.Y(0.98));
    cairo_curve_to(cr, art.X(0.45), art.Y(0.75), art.X(0.55), art.Y(0.6), art.X(0.5), art.Y(0.42));
    SetColor(cr, Hex(0x2f7a3a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    DrawLeaf(cr, art.X(0.5), art.Y(0.8), 16, 5, -0.5, Hex(0x2f8a45));
    // M_PI + 0.5 mirrors the -0.5 of the leaf before: both rise at the same slope, one to the
    // right and one to the left.
    DrawLeaf(cr, art.X(0.5), art.Y(0.7), 15, 5, M_PI + 0.5, Hex(0x2f8a45));
    // The larger ring goes first, the smaller one over it and the heart last. Together they also
    // hide the upper end of the stem.
    DrawPetalRing(cr, art.X(0.5), art.Y(0.35), 17, 4.5, 18, Hex(0xf0a31c));
    DrawPetalRing(cr, art.X(0.5), art.Y(0.35), 11, 3.6, 14, Hex(0xf7cf3a), 0.2);
    FillCircle(cr, art.X(0.5), art.Y(0.35), 3.5, Hex(0xc5621a));
}

void DrawBambooPlant(cairo_t* cr, const Box& art) {
    DrawBambooStalk(cr, art.X(0.35), art.Y(0.02), art.Y(1.0), 5, Hex(0x3a9b4e));
    DrawBambooStalk(cr, art.X(0.66), art.Y(0.2), art.Y(1.0), 4, Hex(0x2a7f3d));
    // Each row holds the x and y fractions and the angle of a leaf. The x values 0.35 and 0.66
    // repeat those of the two stalks, so moving a stalk means changing its leaves too.
    const double leaves[][3] = {{0.35, 0.2, -0.6},
                                {0.35, 0.22, M_PI + 0.5},
                                {0.66, 0.42, -0.3},
                                {0.66, 0.45, M_PI + 0.8},
                                {0.35, 0.6, M_PI + 0.3}};
    for (const auto& leaf : leaves) {
        DrawLeaf(cr, art.X(leaf[0]), art.Y(leaf[1]), 17, 3.4, leaf[2], Hex(0x2f8a45));
    }
}

void DrawSpring(cairo_t* cr, const Box& art) {
    // The centre lies just below the art area, so what shows there is a low mound whose top is at
    // 1.05 - 0.2 = 0.85 of the height.
    Ellipse(cr, art.CenterX(), art.Y(1.05), art.w * 0.7, art.h * 0.2);
    SetColor(cr, Hex(0x8cc751));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double x = art.X(0.25 + i * 0.25);
        DrawLeaf(cr, x, art.Y(0.88), 12, 3.5, -M_PI / 2 - 0.5, Hex(0x3ea34a));
        DrawLeaf(cr, x, art.Y(0.88), 12, 3.5, -M_PI / 2 + 0.5, Hex(0x3ea34a));
    }
    DrawBlossom(cr, art.X(0.3), art.Y(0.3), 8, Hex(0xf7a8c4), Hex(0xf6d24a));
    DrawBlossom(cr, art.X(0.68), art.Y(0.48), 7, Hex(0xf5f0a0), Hex(0xe58a2a), 0.5);
    // A butterfly: two pairs of wings.
    const double bx = art.X(0.7), by = art.Y(0.18);
    for (const double side : {-1.0, 1.0}) {
        FillEllipse(cr, bx + side * 4, by - 2, 4, 5, Hex(0x4aa3df));
        FillEllipse(cr, bx + side * 3.5, by + 4, 3, 3.4, Hex(0x2f7fc1));
    }
    // The body is painted after the wings, so it covers the place where they meet.
    FillEllipse(cr, bx, by + 1, 0.9, 5, kInk);
}

void DrawSummer(cairo_t* cr, const Box& art) {
    DrawSun(cr, art.X(0.5), art.Y(0.27), 9, Hex(0xf4b324), Hex(0xf79a2a));
    // The water runs 2 units past the art area at both sides and down to 1.08 of its height, so no
    // gap shows at those edges of the area.
    cairo_rectangle(cr, art.x - 2, art.Y(0.68), art.w + 4, art.h * 0.4);
    SetColor(cr, Hex(0x5ab4d6));
    cairo_fill(cr);
    FillEllipse(cr, art.X(0.28), art.Y(0.74), 11, 3, Hex(0x3c9a52));
    DrawPetalRing(cr, art.X(0.62), art.Y(0.66), 10, 6, 7, Hex(0xf07fa0), -M_PI / 2);
    FillCircle(cr, art.X(0.62), art.Y(0.66), 3, Hex(0xf6d24a));
}

void DrawAutumn(cairo_t* cr, const Box& art) {
    DrawMapleLeaf(cr, art.X(0.42), art.Y(0.35), 17, -0.2, Hex(0xd9472b));
    DrawMapleLeaf(cr, art.X(0.7), art.Y(0.72), 12, 0.5, Hex(0xef9a22));
    DrawMapleLeaf(cr, art.X(0.25), art.Y(0.78), 9, -0.7, Hex(0xb8322a));
}

void DrawWinter(cairo_t* cr, const Box& art) {
    // The snow is painted first, so the tree stands in front of it.
    Ellipse(cr, art.CenterX(), art.Y(1.05), art.w * 0.75, art.h * 0.18);
    SetColor(cr, Hex(0xe8f0fa));
    cairo_fill(cr);
    DrawPine(cr, art.X(0.28), art.Y(0.95), 30, Hex(0x2a6b4a), Hex(0xffffff));
    DrawSnowflake(cr, art.X(0.65), art.Y(0.3), 12, Hex(0x3b78c4), 1.6);
    DrawSnowflake(cr, art.X(0.78), art.Y(0.75), 6, Hex(0x6aa0dc), 1.1);
}

void DrawBonusTile(cairo_t* cr, const Box& face, const TileKind& kind) {
    static const char* flowerNames[] = {"梅", "蘭", "菊", "竹"};
    static const char* seasonNames[] = {"春", "夏", "秋", "冬"};
    using Painter = void (*)(cairo_t*, const Box&);
    static const Painter flowers[] = {DrawPlum, DrawOrchid, DrawChrysanthemum, DrawBambooPlant};
    static const Painter seasons[] = {DrawSpring, DrawSummer, DrawAutumn, DrawWinter};
    // Bonus tiles use their own area, which ends 5 units above the bottom of the face. The whole
    // face is passed in because the name and the number are placed from its right-hand corners.
    const Box art{face.x + 4, face.y + 9, face.w - 8, face.h - 14};
    const bool flower = kind.suit == Suit::Flower;
    (flower ? flowers : seasons)[kind.index](cr, art);
    const std::string name = (flower ? flowerNames : seasonNames)[kind.index];
    DrawHan(cr, name, face.x + face.w - 8, face.y + 8, 10, flower ? kRed : kBlue);
    // The number of the bonus tile, as printed on traditional sets.
    TextStyle digit{"DejaVu Serif", 7, true, flower ? kRed : kBlue};
    // The index counts from 0 and the printed number from 1, so the plum, index 0, shows a 1.
    DrawText(cr, std::to_string(kind.index + 1), face.x + face.w - 7, face.y + face.h - 7, 0, 0, digit);
}

// Gives the short label for the upper left corner; the numbered suits fall to the default and show
// their value. Labels are not unique across suits, since the west wind and the third dragon both
// give "W", so they cannot serve as keys.
std::string CornerIndex(const TileKind& kind) {
    static const char* winds[] = {"E", "S", "W", "N"};
    static const char* dragons[] = {"R", "G", "W"};
    static const char* flowers[] = {"P", "O", "C", "B"};
    static const char* seasons[] = {"Sp", "Su", "Au", "Wi"};
    switch (kind.suit) {
        case Suit::Wind: return winds[kind.index];
        case Suit::Dragon: return dragons[kind.index];
        case Suit::Flower: return flowers[kind.index];
        case Suit::Season: return seasons[kind.index];
        default: return std::to_string(kind.index);
    }
}

void DrawFace(cairo_t* cr, const Box& face, const TileKind& kind) {
    static const char* winds[] = {"東", "南", "西", "北"};
    const Box art = ArtBox(face);
    switch (kind.suit) {
        case Suit::Circle: DrawCircles(cr, art, kind.index); break;
        case Suit::Bamboo: DrawBamboo(cr, art, kind.index); break;
        case Suit::Character: DrawCharacter(cr, art, kind.index); break;
        case Suit::Wind: DrawHan(cr, winds[kind.index], art.CenterX(), art.CenterY() + 1, 42, kInk); break;
        case Suit::Dragon: DrawDragon(cr, art, kind.index); break;
        case Suit::Flower:
        case Suit::Season: DrawBonusTile(cr, face, kind); break;
    }
    TextStyle index{"DejaVu Sans", 7.5, true, Hex(0x6b1d1d)};
    // With left alignment, x is where the text starts, so "Sp" and "E" begin at the same distance
    // from the edge.
    index.align = Align::Left;
    DrawText(cr, CornerIndex(kind), face.x + 6.5, face.y + 6.2, 0, 0, index);
}

}  // namespace

void DrawClassicFace(cairo_t* cr, const Box& face, const TileKind& kind) {
    DrawFace(cr, face, kind);
}

void DrawClassicTile(cairo_t* cr, const TileKind& kind) {
    DrawTile(cr, kWidth, kHeight, ClassicLook(),
             [&](cairo_t* c, const Box& face) { DrawFace(c, face, kind); });
}

ResourceList ClassicTileResources() {
    // The size given here must be the one DrawClassicTile draws at, which is why both use the same
    // two constants.
    return TileFaceResources("Classic", "tiles-classic", kWidth, kHeight, DrawClassicTile);
}

}  // namespace jw::art
