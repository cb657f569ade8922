/*
 * Builds the list of base outlines that layouts are designed from. Each outline is a test that
 * takes a point of the square from -1 to 1 and answers whether it is filled. Some are formulas,
 * written as named functions or short lambdas, and the rest are text drawings that FromArt turns
 * into the same kind of test. BuildCatalogue joins both kinds with their group, aspect and
 * smallest size, and ShapeCatalogue builds that list once and keeps handing out the same one.
 * ShapeDesign picks a family by its index, so moving an entry changes which shape an index means.
 */
#include "tools/layout-designer/ShapeCatalogue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace jw {

namespace {

using Art = std::vector<std::string>;

// An outline drawn as text, '#' for a tile, stretched over the whole square.
Footprint::Inside FromArt(Art art) {
    // The returned test owns its copy of the drawing, so it stays valid after the argument is
    // gone.
    return [art = std::move(art)](double across, double down) {
        const int rows = static_cast<int>(art.size());
        // Only the first row is measured, so a drawing needs at least one row and its rows must be
        // equally long.
        const int columns = static_cast<int>(art[0].size());
        // Maps -1..1 to a row index: with 10 rows, down = -0.1 gives 0.45 * 10 = 4.5, so row 4. At
        // down = 1 the result would be 10, one past the end, which the clamp brings back to 9.
        const int row = std::clamp(static_cast<int>((down + 1) / 2 * rows), 0, rows - 1);
        const int column = std::clamp(static_cast<int>((across + 1) / 2 * columns), 0, columns - 1);
        return art[row][column] == '#';
    };
}

double Radius(double across, double down) {
    return std::hypot(across, down);
}
// Runs from -pi to pi, with 0 towards positive across and pi / 2 towards positive down. The value
// jumps at the negative across axis, so the formulas using it must give the same answer on both
// sides of that jump.
double Angle(double across, double down) {
    return std::atan2(down, across);
}

// The curve (x² + y² - 1)³ = x²y³ with y turned over, so that the point lies at positive down.
// Scale and offset fit it to the square: on the middle line the point y = -1 falls at down = 1,
// and the notch y = 1 at down = -0.6.
bool Heart(double across, double down) {
    const double x = across * 1.25, y = -down * 1.25 + 0.25;
    const double ring = x * x + y * y - 1;
    return ring * ring * ring - x * x * y * y * y <= 0;
}

// The quarter turn puts one of the five points at down = -1. The cosine peaks every 72 degrees,
// where the radius reaches 0.42 + 0.58 = 1; halfway between, at 36 degrees, it falls to 0.42. The
// third power makes the points narrow.
bool Star(double across, double down) {
    const double angle = Angle(across, down) + std::numbers::pi / 2;
    const double spike = std::pow(std::abs(std::cos(2.5 * angle)), 3);
    return Radius(across, down) <= 0.42 + 0.58 * spike;
}

// One arm winds around a filled core of radius 0.12, moving 0.42 in radius with each full turn.
bool Spiral(double across, double down) {
    const double radius = Radius(across, down);
    if (radius > 1.0 || radius < 0.12) {
        return radius < 0.12;
    }
    // A share of a full turn from 0 to 1. Where the angle jumps, this changes by exactly 1, which
    // the fmod below removes, so the arm has no seam.
    const double turns = (Angle(across, down) + std::numbers::pi) / (2 * std::numbers::pi);
    // Adding 4 keeps the value positive, since fmod of a negative number would be negative and
    // pass the test below. At across = 0.3, down = 0 the phase is 0.714 - 0.5 = 0.214, filled; at
    // across = 0.5 it is 1.190 - 0.5 = 0.690, a gap.
    const double phase = std::fmod(radius / 0.42 - turns + 4.0, 1.0);
    return phase < 0.55;
}

// Six petals: the absolute cosine of three times the angle peaks every 60 degrees, where the
// radius reaches 1, and falls to 0.45 halfway between.
bool Flower(double across, double down) {
    const double radius = Radius(across, down);
    return radius <= 0.25 || radius <= 0.45 + 0.55 * std::abs(std::cos(3 * Angle(across, down)));
}

// A disc of radius 1 with a smaller disc, centred at (0.55, -0.1), taken out of it. The point
// (-0.5, 0) is about 1.05 from that centre and stays, while (0.3, 0) is about 0.27 from it and is
// cut away.
bool Crescent(double across, double down) {
    return Radius(across, down) <= 1.0 && Radius(across - 0.55, down + 0.1) > 0.78;
}

// The corners at the sides lie at across = ±1 on the middle line; at down = ±0.95 the half width
// has shrunk to 0.525.
bool Hexagon(double across, double down) {
    return std::abs(down) <= 0.95 && std::abs(across) + 0.5 * std::abs(down) <= 1.0;
}

// Seven discs of radius 0.3, one in the middle and six around it at distance 0.68. Neighbouring
// centres are 0.68 apart, which leaves a gap of 0.08 between the discs; on a coarse grid that gap
// can fall between tile centres.
bool Islands(double across, double down) {
    if (Radius(across, down) <= 0.3) {
        return true;
    }
    for (int i = 0; i < 6; ++i) {
        const double angle = i * std::numbers::pi / 3;
        if (Radius(across - 0.68 * std::cos(angle), down - 0.68 * std::sin(angle)) <= 0.3) {
            return true;
        }
    }
    return false;
}

const Art kTurtle = {
    ".....##.....", "....####....", ".##.####.##.", ".##########.", "..########..",
    "..########..", "..########..", ".##########.", ".##.####.##.", ".....##.....",
};
const Art kButterfly = {
    "##........##", "####....####", "#####..#####", "############", ".##########.",
    "..########..", ".####..####.", "####....####", "###......###",
};
const Art kFish = {
    ".....####.....", "#...#######...", "##.##########.", "##############",
    "##############", "##.##########.", "#...#######...", ".....####.....",
};
const Art kCat = {
    "#..........#", "##........##", "###.####.###", "############", "############",
    "############", ".##########.", "..########..", "....####....",
};
const Art kBird = {
    ".....##.....", "....####....", "#..######..#", "############",
    ".##########.", "....####....", "...######...", "..##....##..",
};
const Art kCrab = {
    "##........##", "#.#......#.#", ".##.####.##.", "..########..",
    "############", "..########..", ".##.####.##.", "##........##",
};
const Art kTree = {
    ".....##.....", "....####....", "...######...", "..########..", "...######...",
    "..########..", ".##########.", "############", ".....##.....", ".....##.....",
};
const Art kHouse = {
    ".....##.....", "....####....", "...######...", "..########..", ".##########.",
    "..########..", "..##.##.##..", "..##.##.##..", "..########..",
};
const Art kCrown = {
    "#....##....#", "##..####..##", "###.####.###", "############",
    "############", ".##########.", ".##########.",
};
const Art kShip = {
    ".....#......", ".....##.....", ".....###....", ".....####...", ".....#####..",
    ".....#......", "############", ".##########.", "..########..",
};
const Art kAnchor = {
    ".....##.....", "....####....", ".....##.....", "...######...", ".....##.....",
    ".....##.....", "#....##....#", "##...##...##", ".##########.", "...######...",
};
const Art kFortress = {
    "###..##..###", "###..##..###", "############", ".##......##.", "###......###",
    "###......###", ".##......##.", "############", "###..##..###", "###..##..###",
};
const Art kBridge = {
    "############", "############", "##........##", "##........##",
    "##........##", "###......###", "####....####",
};
// The letters are 7 by 8, so Drawn gives them an aspect of 0.875 and a smallest size of 5 by 6
// tiles.
const Art kLetterH = {"##...##", "##...##", "##...##", "#######", "#######", "##...##", "##...##", "##...##"};
const Art kLetterT = {"#######", "#######", "..###..", "..###..", "..###..", "..###..", "..###..", "..###.."};
const Art kLetterU = {"##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "#######", ".#####."};
const Art kLetterE = {"#######", "##.....", "##.....", "######.", "######.", "##.....", "##.....", "#######"};
const Art kLetterL = {"###....", "###....", "###....", "###....", "###....", "###....", "#######", "#######"};
const Art kLetterZ = {"#######", "#######", "....###", "...###.", "..###..", ".###...", "#######", "#######"};
const Art kLetterS = {".######", "##.....", "##.....", ".#####.", ".....##", ".....##", "######.", "#####.."};
const Art kLetterM = {"##...##", "###.###", "#######", "##.#.##", "##...##", "##...##", "##...##", "##...##"};

// Takes the aspect and the smallest size from the drawing itself, so that a changed drawing needs
// no other edit.
ShapeFamily Drawn(std::string name, std::string group, const Art& art) {
    const double aspect = static_cast<double>(art[0].size()) / static_cast<double>(art.size());
    // Two thirds of the drawing's width, rounded up by the + 2: 12 columns give 26 / 3 = 8, and 14
    // give 30 / 3 = 10. The height below follows the same rule.
    const int minWidth = (static_cast<int>(art[0].size()) * 2 + 2) / 3;
    const int minHeight = (static_cast<int>(art.size()) * 2 + 2) / 3;
    return {std::move(name), std::move(group), aspect, FromArt(art), minWidth, minHeight};
}

// The using declaration brings in the floating-point overloads of abs; an integer abs would cut
// the coordinates to whole numbers and spoil the outlines.
std::vector<ShapeFamily> BuildCatalogue() {
    using std::abs;
    // Formula entries leave out the smallest size and so keep the defaults of 4 by 3. A name must
    // hold no comma and be unique, because the designer's main finds the family again from the
    // text before the first comma of a description. Limits such as 1.05 reach slightly past the
    // square so that points near the edge still count as filled. In "pillars" the + 1.0 keeps
    // fmod's argument from being negative within the square, giving four bars 0.3 wide, starting
    // at -1, -0.5, 0 and 0.5.
    std::vector<ShapeFamily> families = {
        {"pyramid", "pyramids", 1.5, [](double, double) { return true; }},
        {"diamond", "pyramids", 1.2, [](double x, double y) { return abs(x) + abs(y) <= 1.05; }},
        {"triangle", "pyramids", 1.4, [](double x, double y) { return abs(x) <= (y + 1.1) / 2; }},
        {"oval", "rings", 1.5, [](double x, double y) { return Radius(x, y) <= 1.05; }},
        {"ring", "rings", 1.4,
         [](double x, double y) { return Radius(x, y) <= 1.05 && Radius(x, y) >= 0.5; }},
        {"frame", "rings", 1.5, [](double x, double y) { return std::max(abs(x), abs(y)) >= 0.5; }},
        {"cross", "crosses", 1.3, [](double x, double y) { return abs(x) < 0.36 || abs(y) < 0.36; }},
        {"saltire", "crosses", 1.3, [](double x, double y) { return abs(abs(x) - abs(y)) < 0.38; }},
        {"hourglass", "crosses", 1.0, [](double x, double y) { return abs(x) <= abs(y) + 0.2; }},
        {"bowtie", "butterflies", 1.6, [](double x, double y) { return abs(y) <= abs(x) + 0.2; }},
        {"heart", "flowers", 1.2, Heart},
        {"star", "flowers", 1.1, Star},
        {"flower", "flowers", 1.2, Flower},
        {"islands", "flowers", 1.3, Islands},
        {"spiral", "spirals", 1.2, Spiral},
        {"crescent", "rings", 1.1, Crescent},
        {"hexagon", "pyramids", 1.2, Hexagon},
        {"wave", "bridges", 1.8,
         [](double x, double y) { return abs(y - 0.55 * std::sin(x * std::numbers::pi * 1.2)) < 0.45; }},
        {"chevron", "stairs", 1.5, [](double x, double y) { return abs(y + 0.6 - 1.1 * abs(x)) < 0.42; }},
        {"stairs", "stairs", 1.4, [](double x, double y) { return y >= -x - 0.15; }},
        {"arrow", "crosses", 1.6,
         [](double x, double y) {
             // The shaft lies left of 0.2. The head starts there with a half height of 0.85 * 1.3
             // = 1.105, the full height of the square, and narrows to 0.065 at x = 1.
             return (x < 0.2 && abs(y) < 0.35) || (x >= 0.2 && abs(y) <= (1.05 - x) * 1.3);
         }},
        {"pillars", "towers", 1.5, [](double x, double) { return std::fmod(x + 1.0, 0.5) < 0.3; }},
        {"windows", "towers", 1.4,
         [](double x, double y) { return std::max(abs(x), abs(y)) >= 0.7 || abs(x) < 0.2 || abs(y) < 0.2; }},
        Drawn("turtle", "animals", kTurtle),
        Drawn("butterfly", "butterflies", kButterfly),
        Drawn("fish", "animals", kFish),
        Drawn("cat", "animals", kCat),
        Drawn("bird", "animals", kBird),
        Drawn("crab", "animals", kCrab),
        Drawn("tree", "flowers", kTree),
        Drawn("house", "fortresses", kHouse),
        Drawn("crown", "fortresses", kCrown),
        Drawn("ship", "bridges", kShip),
        Drawn("anchor", "bridges", kAnchor),
        Drawn("fortress", "fortresses", kFortress),
        Drawn("bridge", "bridges", kBridge),
        Drawn("letter H", "letters", kLetterH),
        Drawn("letter T", "letters", kLetterT),
        Drawn("letter U", "letters", kLetterU),
        Drawn("letter E", "letters", kLetterE),
        Drawn("letter L", "letters", kLetterL),
        Drawn("letter Z", "letters", kLetterZ),
        Drawn("letter S", "letters", kLetterS),
        Drawn("letter M", "letters", kLetterM),
    };
    return families;
}

}  // namespace

const std::vector<ShapeFamily>& ShapeCatalogue() {
    // Built on the first call, and the language makes that safe to race for between threads. The
    // drawings are globals filled at start-up, so the first call must not come from another source
    // file's global initialiser, which could run before them.
    static const std::vector<ShapeFamily> catalogue = BuildCatalogue();
    return catalogue;
}

}  // namespace jw
