#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/Geometry.h"

namespace jw {

// A piece of a line set in one face of the fallback chain.
struct TextRun {
    size_t face = 0;
    std::string text;
    float x = 0;  // pixels from the line's start
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float height = 0;
    float ascent = 0;  // the baseline's distance from the line's top
};

struct TextLayout {
    std::vector<TextLine> lines;
    Vec2 size;
};

// The game's fonts from the system's font packages: DejaVu Sans for Latin, Greek and Cyrillic text, then
// Noto Sans CJK for Chinese, Japanese and Korean. Each character is set in the first face that has it, so
// a mixed text renders whole. Lines wrap between words, and anywhere in CJK text.
class Fonts {
  public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool available() const { return !chain_.empty(); }
    // The layout of `text`; `wrapWidth` of 0 or less sets every paragraph on one line. Cached.
    const TextLayout& LayOut(std::string_view text, int pixelSize, bool bold, float wrapWidth);
    TTF_Font* Face(size_t face, int pixelSize, bool bold);

  private:
    struct FaceFile {
        std::filesystem::path regular;
        std::filesystem::path bold;
    };
    struct Character {
        char32_t codepoint = 0;
        size_t begin = 0;  // byte offsets in the text
        size_t end = 0;
        size_t face = 0;
    };

    TextLayout Compute(std::string_view text, int pixelSize, bool bold, float wrapWidth);
    std::vector<Character> Characters(std::string_view text, int pixelSize, bool bold);
    float Width(std::string_view text, const std::vector<Character>& characters, size_t first, size_t last,
                int pixelSize, bool bold);
    TextLine MakeLine(std::string_view text, const std::vector<Character>& characters, size_t first,
                      size_t last, int pixelSize, bool bold);

    bool ttfReady_ = false;
    std::vector<FaceFile> chain_;
    std::map<std::tuple<size_t, int, bool>, TTF_Font*> open_;
    std::unordered_map<std::string, TextLayout> layouts_;
};

}  // namespace jw
