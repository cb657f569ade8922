#include "tools/art/Renderer.h"

#include <atomic>
#include <iostream>
#include <thread>
#include <vector>

namespace jw::art {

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

bool WriteResource(const Resource& resource, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / (resource.path + ".png");
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    cairo_surface_t* surface = RenderResource(resource);
    // Written beside the target and renamed, so an interrupted build never leaves half a picture behind.
    const std::filesystem::path partial = file.string() + ".partial";
    const bool written = cairo_surface_write_to_png(surface, partial.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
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
    for (int i = 1; i < threads; ++i) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
    return failures;
}

}  // namespace jw::art
