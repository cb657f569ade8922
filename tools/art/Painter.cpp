/*
 * Wraps cairo and Pango in small helpers for colours, paths, fills and text. RoundedRect, Ellipse
 * and StarPath add to the current path, and FillAndOutline paints that path and clears it, so a
 * shape is built first and painted next. The painting helpers leave their colour set on the
 * context, and those that stroke also leave line width and join, so callers set what they need
 * before their own strokes. DrawText alone takes a lock, held while a layout is made and turned
 * into a path.
 */
#include "tools/art/Painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace jw::art {

// For example 0xf6d36a gives red 246/255, green 211/255 and blue 106/255; bits above the lowest 24
// are ignored.
Color Hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Color Mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// White takes the colour's own alpha, so mixing changes the brightness and keeps the transparency.
Color Lighter(Color c, double amount) {
    return Mix(c, Color{1, 1, 1, c.a}, amount);
}
Color Darker(Color c, double amount) {
    return Mix(c, Color{0, 0, 0, c.a}, amount);
}

void SetColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A radius larger than half the shorter side would make the arcs overlap, so it is cut: a bar
    // 12 high with radius 10 gets 6.
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The scale is undone before anyone strokes, so the outline has an even width. Neither radius
    // may be 0, as cairo rejects such a scale and puts the context in an error state.
    cairo_restore(cr);
}

void FillCircle(cairo_t* cr, double cx, double cy, double r, Color c) {
    FillEllipse(cr, cx, cy, r, r, c);
}

void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Color c) {
    Ellipse(cr, cx, cy, rx, ry);
    SetColor(cr, c);
    cairo_fill(cr);
}

void FillAndOutline(cairo_t* cr, Color fill, Color outline, double width) {
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke is centred on the path, so a width of 3 reaches 1.5 beyond the shape.
    cairo_stroke(cr);
}

void FillVerticalGradient(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void FillRadialGlow(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(glow, 1, outer.r, outer.g, outer.b, outer.a);
    // Expects no current point, since cairo would join it to the arc by a line.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Corners alternate between the two radii, starting straight up when rotation is 0; five
        // points give ten corners 36 degrees apart.
        const double angle = rotation - M_PI / 2 + i * M_PI / points;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

namespace {

using LayoutPtr = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

// Cairo's glyph caches are shared by every thread and crash when two workers lay out text at once
// (seen in fresh builds under load), so text is laid out one picture at a time; painting stays parallel.
std::mutex textLayoutMutex;

LayoutPtr MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& style, double size,
                     double maxWidth) {
    LayoutPtr layout(pango_cairo_create_layout(cr), &g_object_unref);
    // Hinting follows the device pixels; without it every build lays the letters out identically.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
    cairo_font_options_destroy(options);
    // The layout must be told that its context's font options changed, or it may keep older
    // measurements.
    pango_layout_context_changed(layout.get());
    PangoFontDescription* font = pango_font_description_from_string(style.family.c_str());
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    if (maxWidth > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(maxWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    const PangoAlignment alignment = style.align == Align::Left    ? PANGO_ALIGN_LEFT
                                     : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                   : PANGO_ALIGN_CENTER;
    pango_layout_set_alignment(layout.get(), alignment);
    return layout;
}

}  // namespace

double DrawText(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, double maxHeight,
                TextStyle style) {
    std::unique_lock<std::mutex> layingOut(textLayoutMutex);
    double size = style.size;
    LayoutPtr layout = MakeLayout(cr, text, style, size, maxWidth);
    PangoRectangle ink{}, logical{};
    for (;;) {
        pango_layout_get_extents(layout.get(), &ink, &logical);
        const double width = logical.width / double(PANGO_SCALE);
        const double height = logical.height / double(PANGO_SCALE);
        const bool fits =
            (maxHeight <= 0 || height <= maxHeight) && (maxWidth <= 0 || width <= maxWidth + 0.5);
        if (fits || size < 4) {
            break;
        }
        // Each try is 8% smaller and wraps afresh, such as 24, 22.08, 20.31; below 4 the loop
        // stops and takes the text as it is.
        size *= 0.92;
        layout = MakeLayout(cr, text, style, size, maxWidth);
    }
    const double width = logical.width / double(PANGO_SCALE);
    const double height = logical.height / double(PANGO_SCALE);
    // Without a box the alignment says where `cx` sits on the line: its left end, middle or right end.
    const double anchor = style.align == Align::Left ? 0 : style.align == Align::Right ? width : width / 2;
    // With a box, Pango has already placed the lines inside it, so the box's left edge is enough:
    // cx 322 and width 250 give 197.
    const double left = maxWidth > 0 ? cx - maxWidth / 2 : cx - anchor - logical.x / double(PANGO_SCALE);
    cairo_move_to(cr, left, cy - height / 2 - logical.y / double(PANGO_SCALE));
    pango_cairo_layout_path(cr, layout.get());
    // The letters are now a plain cairo path, so the layout can go. It is freed while the lock is
    // still held, which keeps all work on layouts under the mutex.
    layout.reset();
    layingOut.unlock();
    if (style.outline > 0) {
        SetColor(cr, style.outlineColor);
        cairo_set_line_width(cr, style.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, style.color);
    cairo_fill(cr);
    return height;
}

double Scatter::Next() {
    // Unsigned overflow wraps, which serves as the modulus of 2^32. The top 24 bits divided by
    // 2^24 stay below 1, at most 16777215/16777216.
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / double(1u << 24);
}

}  // namespace jw::art
