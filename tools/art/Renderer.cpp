/*
 * Turns resources into PNG files, sharing the work between threads. WriteResources deals out list
 * indices; for each one, WriteResource renders the picture, encodes and squeezes it in memory, and
 * renames the finished file into place. A picture that fails is counted and the rest still go
 * ahead, so a result of 0 means they were all written.
 */
#include "tools/art/Renderer.h"

#include "tools/art/PngSqueeze.h"

#include <atomic>
#include <fstream>
#include <optional>
#include <string>
#include <iostream>
#include <thread>
#include <vector>

namespace jw::art {

// The caller owns the returned surface and has to destroy it. Scaling before the call lets draw
// work in the resource's own units, whatever the pixel density.
cairo_surface_t* RenderResource(const Resource& resource) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, resource.PixelWidth(), resource.PixelHeight());
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kPixelsPerUnit, kPixelsPerUnit);
    resource.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

namespace {

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The picture as a PNG file's bytes, at zlib's best compression; nothing when cairo cannot encode it.
std::optional<std::string> EncodePng(cairo_surface_t* surface) {
    std::string png;
    if (cairo_surface_write_to_png_stream(surface, AppendToString, &png) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return SqueezePng(png);
}

}  // namespace

bool WriteResource(const Resource& resource, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / (resource.path + ".png");
    std::error_code error;
    // If the folder cannot be made, opening the file below fails and is reported there.
    std::filesystem::create_directories(file.parent_path(), error);
    cairo_surface_t* surface = RenderResource(resource);
    const std::optional<std::string> png = EncodePng(surface);
    cairo_surface_destroy(surface);
    // Written beside the target and renamed, so an interrupted build never leaves half a picture behind.
    const std::filesystem::path partial = file.string() + ".partial";
    bool written = false;
    if (png) {
        // The flush makes a write error show in the stream's state, and the end of the block
        // closes the file before the rename.
        std::ofstream out(partial, std::ios::binary);
        written =
            static_cast<bool>(out.write(png->data(), static_cast<std::streamsize>(png->size())).flush());
    }
    if (!written) {
        std::cerr << "cannot write " << file << "\n";
        return false;
    }
    std::filesystem::rename(partial, file, error);
    return !error;
}

int WriteResources(const ResourceList& resources, const std::filesystem::path& folder, int threads) {
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    auto work = [&] {
        for (std::size_t i = next++; i < resources.size(); i = next++) {
            if (!WriteResource(resources[i], folder)) {
                ++failures;
            }
        }
    };
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: 4 starts three workers, and 1 or less
    // starts none.
    for (int i = 1; i < threads; ++i) {
        workers.emplace_back(work);
    }
    work();
    // The workers use the locals above by reference, so they have to end before the count is read
    // and the function returns.
    for (std::thread& worker : workers) {
        worker.join();
    }
    return failures;
}

}  // namespace jw::art
