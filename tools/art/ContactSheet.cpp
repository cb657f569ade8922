/*
 * Lays pictures out in a labelled grid and writes it as one PNG. The widest picture settles the
 * cell width and that settles the sheet size; then each resource is rendered, scaled into its
 * cell, captioned and released before the next.
 */
#include "tools/art/ContactSheet.h"

#include "tools/art/Painter.h"
#include "tools/art/Renderer.h"

#include <algorithm>
#include <cmath>

namespace jw::art {

namespace {

double CellWidth(const ResourceList& resources, double cellHeight) {
    double widest = 0;
    for (const Resource& resource : resources) {
        widest = std::max(widest, cellHeight * resource.width / resource.height);
    }
    // Long strips (the page indicators) are shrunk to fit rather than widening every cell.
    return std::clamp(widest, 60.0, cellHeight * 2.5);
}

std::string ShortName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool WriteContactSheet(const ResourceList& resources, double cellHeight, int columns,
                       const std::filesystem::path& file) {
    const double labelHeight = 14, gap = 8;
    const double cellWidth = CellWidth(resources, cellHeight);
    // Rounds up so that a partly filled last row gets its space: 42 pictures in 10 columns take 5
    // rows. columns must be positive.
    const int rows = int(std::ceil(resources.size() / double(columns)));
    const int width = int(columns * (cellWidth + gap) + gap);
    const int height = int(rows * (cellHeight + labelHeight + gap) + gap);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    FillVerticalGradient(cr, 0, 0, width, height, Hex(0x6f7a86), Hex(0x4d5660));
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Resource& resource = resources[i];
        const double x = gap + (i % columns) * (cellWidth + gap);
        const double y = gap + (i / columns) * (cellHeight + labelHeight + gap);
        // The smaller of the two ratios lets the whole picture fit without distortion.
        const double scale = std::min(cellHeight / resource.PixelHeight(), cellWidth / resource.PixelWidth());
        cairo_surface_t* picture = RenderResource(resource);
        cairo_save(cr);
        cairo_translate(cr, x + (cellWidth - resource.PixelWidth() * scale) / 2, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture, 0, 0);
        // The filter belongs to the pattern that cairo_set_source_surface has just made, so it
        // must be set after that call.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(picture);
        TextStyle label{"DejaVu Sans", 9, false, Hex(0xffffff)};
        DrawText(cr, ShortName(resource.path), x + cellWidth / 2, y + cellHeight + labelHeight / 2, cellWidth,
                 0, label);
    }
    cairo_destroy(cr);
    std::error_code error;
    // The error is not examined: if the folder cannot be made, writing the PNG fails and the
    // function returns false.
    std::filesystem::create_directories(file.parent_path(), error);
    const bool written = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return written;
}

}  // namespace jw::art
