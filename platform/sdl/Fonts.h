#pragma once

#include <SDL_ttf.h>
#include <unicode/ubrk.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/Device.h"
#include "platform/Geometry.h"
#include "platform/PackedData.h"

namespace jw {

// A piece of a line set in one face, one direction and one script, shaped as a whole.
struct TextRun {
    size_t face = 0;
    std::string text;
    float x = 0;  // pixels from the line's left end
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;  // from left to right as drawn
    float width = 0;
    float height = 0;
    float ascent = 0;  // the baseline's distance from the line's top
};

struct TextLayout {
    std::vector<TextLine> lines;
    Vec2 size;
};

// The fonts the game carries in its packed data ("Fonts/"): Noto Sans for Latin, Greek and Cyrillic, Noto
// faces for Arabic, Hebrew, Devanagari and Thai, and Noto Sans CJK cut to each CJK language. They form one
// fallback chain; a CJK language puts its own CJK face first, so Han characters take its shapes. Each
// character is set in the first face that has it; runs are shaped by HarfBuzz (through SDL_ttf) in their own
// direction and script and put in visual order by the Unicode bidirectional algorithm. Lines break where
// Unicode allows (between words, between CJK characters, between Thai words found by dictionary).
class Fonts {
  public:
    // The font files are looked for in `packed` first (a test's own folders come first there).
    explicit Fonts(const PackedData& packed);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The packed font files in the order they are tried for a culture such as "ja-JP" or "ar-SA".
    static std::vector<std::string> ChainFor(std::string_view cultureName);

    bool available();
    // The device whose language chooses the chain, read when the chain is first found.
    void SetDevice(const Device* device) { device_ = device; }
    // The layout of `text`; `wrapWidth` of 0 or less sets every paragraph on one line. Cached.
    const TextLayout& LayOut(std::string_view text, int pixelSize, bool bold, float wrapWidth);
    TTF_Font* Face(size_t face, int pixelSize, bool bold);

  private:
    struct FaceFile {
        std::filesystem::path regular;
        std::filesystem::path bold;
    };
    // A face as a run is shaped in: the file, the direction and the script (ISO 15924, "Zyyy" for none).
    struct FaceSetting {
        size_t file = 0;
        bool rightToLeft = false;
        std::string script;
        friend bool operator==(const FaceSetting&, const FaceSetting&) = default;
    };
    struct Character {
        char32_t codepoint = 0;
        size_t begin = 0;  // byte offsets in the text
        size_t end = 0;
        size_t file = 0;
        int level = 0;  // bidirectional embedding level: odd is right to left
        bool breakBefore = false;
        bool clusterStart = true;
    };

    void LoadChain();
    void FindMissingFaces(bool firstTime);
    bool FileHas(size_t file, char32_t codepoint);
    size_t FaceFor(const FaceSetting& setting);
    TextLayout Compute(std::string_view text, int pixelSize, bool bold, float wrapWidth);
    std::vector<Character> Paragraph(std::string_view text);
    // The break iterator of `kind` for `locale`, opened on first use; nullptr when ICU has none.
    UBreakIterator* Breaks(UBreakIteratorType kind, const std::string& locale);
    void LayOutParagraph(std::string_view text, const std::vector<Character>& characters, int pixelSize,
                         bool bold, float wrapWidth, TextLayout& layout);
    TextLine MakeLine(std::string_view text, const std::vector<Character>& characters, size_t first,
                      size_t last, int pixelSize, bool bold);

    std::optional<std::filesystem::path> PackedFontFile(std::string_view name) const;

    const PackedData& packed_;
    const Device* device_ = nullptr;
    bool ttfReady_ = false;
    bool chainLoaded_ = false;
    bool facesMissing_ = false;
    int arrivalsSeen_ = 0;
    size_t fallbackFile_ = 0;
    std::string culture_ = "en-US";
    std::vector<FaceFile> chain_;
    std::vector<TTF_Font*> probes_;  // one open face a file, to ask which characters it has
    std::vector<FaceSetting> faces_;
    std::map<std::tuple<size_t, int, bool>, TTF_Font*> open_;
    std::unordered_map<std::string, TextLayout> layouts_;
    std::string layoutKey_;
    using BreakIterator = std::unique_ptr<UBreakIterator, void (*)(UBreakIterator*)>;
    std::map<std::pair<int, std::string>, BreakIterator> breaks_;
};

}  // namespace jw
