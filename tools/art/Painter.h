#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace jw::art {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB, as colours are written in every paint program.
Color Hex(std::uint32_t rgb, double alpha = 1.0);
Color Mix(Color a, Color b, double t);
Color Lighter(Color c, double amount);
Color Darker(Color c, double amount);

void SetColor(cairo_t* cr, Color c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void FillCircle(cairo_t* cr, double cx, double cy, double r, Color c);
void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Color c);
// Fills the current path, then strokes it with a dark outline, the cartoon look of the barnyard pictures.
void FillAndOutline(cairo_t* cr, Color fill, Color outline, double width);
void FillVerticalGradient(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom);
void FillRadialGlow(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer);
// A five-pointed (or n-pointed) star path centred on (cx, cy).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

enum class Align { Left, Center, Right };

struct TextStyle {
    std::string family = "DejaVu Sans";
    double size = 12;  // in drawing units
    bool bold = false;
    Color color{};
    double outline = 0;  // stroke width around the letters, 0 for none
    Color outlineColor{};
    Align align = Align::Center;
};

// Lays the text out centred on (cx, cy), wrapped at `maxWidth` and shrunk until it fits `maxHeight`, so a
// long translation never spills out of its box. Returns the height used.
double DrawText(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, double maxHeight,
                TextStyle style);

// Small deterministic generator, so a picture comes out byte for byte the same on every build.
class Scatter {
  public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    double Next();  // in [0, 1)
    double Between(double low, double high) { return low + (high - low) * Next(); }

  private:
    std::uint32_t state_;
};

}  // namespace jw::art
