#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace jw {

struct Colour {
    uint8_t red = 0, green = 0, blue = 0;
};

// A plain RGB picture that can be saved as a PNG file.
class PngImage {
  public:
    PngImage(int width, int height, Colour background);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Fills the rectangle, clipped to the picture.
    void FillRectangle(int left, int top, int width, int height, Colour colour);
    std::string Encode() const;
    bool Save(const std::filesystem::path& path) const;

  private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace jw
