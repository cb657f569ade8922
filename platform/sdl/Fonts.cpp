#include "platform/sdl/Fonts.h"

#include <algorithm>
#include <system_error>

#include "platform/Log.h"
#include "platform/ui/Utf8.h"

namespace jw {

namespace {

// Distinct layouts kept before the cache starts afresh; a screen shows far fewer texts than this.
constexpr size_t kLayoutCacheLimit = 1024;
constexpr int kLargestPixelSize = 512;

// The first file of each name found under the system's font folders.
std::map<std::string, std::filesystem::path> SystemFontFiles(const std::vector<std::string>& names) {
    std::map<std::string, std::filesystem::path> found;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator walk(root, error), end;
        for (; !error && walk != end; walk.increment(error)) {
            std::string name = walk->path().filename().string();
            if (std::find(names.begin(), names.end(), name) != names.end() && !found.count(name))
                found[name] = walk->path();
        }
    }
    return found;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

std::string CleanUtf8(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char32_t c : DecodeUtf8(text)) AppendUtf8(clean, c);
    return clean;
}

}  // namespace

Fonts::Fonts() {
    // Each Fonts holds one reference to the font library, which counts them.
    if (TTF_Init() != 0) {
        DebugLog(std::string("Text cannot be drawn: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
    const std::vector<std::pair<std::string, std::string>> wanted{
        {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}, {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"}};
    std::vector<std::string> names;
    for (const auto& [regular, bold] : wanted) names.insert(names.end(), {regular, bold});
    // The font folders do not change while the game runs; one look through them serves every renderer.
    static const auto files = SystemFontFiles(names);
    for (const auto& [regular, bold] : wanted) {
        if (!files.count(regular)) {
            DebugLog("Font " + regular + " not found under /usr/share/fonts");
            continue;
        }
        chain_.push_back({files.at(regular), files.count(bold) ? files.at(bold) : files.at(regular)});
    }
}

Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* Fonts::Face(size_t face, int pixelSize, bool bold) {
    if (face >= chain_.size()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    auto key = std::make_tuple(face, pixelSize, bold);
    auto found = open_.find(key);
    if (found != open_.end()) return found->second;
    const std::filesystem::path& file = bold ? chain_[face].bold : chain_[face].regular;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
    if (!font) DebugLog("Font " + file.string() + " cannot be opened: " + TTF_GetError());
    open_[key] = font;
    return font;
}

std::vector<Fonts::Character> Fonts::Characters(std::string_view text, int pixelSize, bool bold) {
    std::vector<Character> characters;
    size_t at = 0;
    for (char32_t c : DecodeUtf8(text)) {
        std::string encoded;
        AppendUtf8(encoded, c);
        size_t face = characters.empty() ? 0 : characters.back().face;
        // Spaces and line ends stay with the face before them, so runs break only where the script changes.
        if (!IsSpace(c) && c != '\n') {
            face = 0;
            for (size_t f = 0; f < chain_.size(); ++f) {
                TTF_Font* font = Face(f, pixelSize, bold);
                if (font && TTF_GlyphIsProvided32(font, c)) {
                    face = f;
                    break;
                }
            }
        }
        characters.push_back({c, at, at + encoded.size(), face});
        at += encoded.size();
    }
    return characters;
}

float Fonts::Width(std::string_view text, const std::vector<Character>& characters, size_t first, size_t last,
                   int pixelSize, bool bold) {
    return MakeLine(text, characters, first, last, pixelSize, bold).width;
}

TextLine Fonts::MakeLine(std::string_view text, const std::vector<Character>& characters, size_t first,
                         size_t last, int pixelSize, bool bold) {
    TextLine line;
    auto addMetrics = [&](TTF_Font* font) {
        if (!font) return;
        line.height = std::max(line.height, static_cast<float>(TTF_FontLineSkip(font)));
        line.ascent = std::max(line.ascent, static_cast<float>(TTF_FontAscent(font)));
    };
    addMetrics(Face(0, pixelSize, bold));
    for (size_t start = first; start < last;) {
        size_t end = start + 1;
        while (end < last && characters[end].face == characters[start].face) ++end;
        size_t face = characters[start].face;
        TTF_Font* font = Face(face, pixelSize, bold);
        std::string piece(
            text.substr(characters[start].begin, characters[end - 1].end - characters[start].begin));
        int width = 0;
        int height = 0;
        if (font) TTF_SizeUTF8(font, piece.c_str(), &width, &height);
        addMetrics(font);
        line.runs.push_back({face, std::move(piece), line.width, static_cast<float>(width)});
        line.width += static_cast<float>(width);
        start = end;
    }
    return line;
}

const TextLayout& Fonts::LayOut(std::string_view text, int pixelSize, bool bold, float wrapWidth) {
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") +
                      std::to_string(std::max(0.0f, wrapWidth)) + "|" + std::string(text);
    auto found = layouts_.find(key);
    if (found != layouts_.end()) return found->second;
    if (layouts_.size() >= kLayoutCacheLimit) layouts_.clear();
    return layouts_[key] = Compute(text, pixelSize, bold, wrapWidth);
}

TextLayout Fonts::Compute(std::string_view original, int pixelSize, bool bold, float wrapWidth) {
    TextLayout layout;
    if (!available() || original.empty()) return layout;
    std::string text = CleanUtf8(original);
    std::vector<Character> characters = Characters(text, pixelSize, bold);
    const size_t count = characters.size();
    const bool wrapping = wrapWidth > 0;
    size_t lineFirst = 0;
    size_t lineLast = 0;
    auto finishLine = [&](size_t nextFirst) {
        layout.lines.push_back(MakeLine(text, characters, lineFirst, lineLast, pixelSize, bold));
        lineFirst = lineLast = nextFirst;
    };
    for (size_t i = 0; i < count;) {
        char32_t c = characters[i].codepoint;
        if (c == '\n') {
            finishLine(i + 1);
            ++i;
            continue;
        }
        // The next piece that must stay together: a run of spaces, a word, or one CJK character.
        size_t end = i + 1;
        if (IsSpace(c)) {
            while (end < count && IsSpace(characters[end].codepoint)) ++end;
        } else if (!BreaksAnywhere(c)) {
            while (end < count && !IsSpace(characters[end].codepoint) && characters[end].codepoint != '\n' &&
                   !BreaksAnywhere(characters[end].codepoint))
                ++end;
        }
        if (IsSpace(c)) {
            // Spaces count only once a word follows them on the line, except on a line that never wraps.
            if (!wrapping) lineLast = end;
            i = end;
            continue;
        }
        bool lineHasContent = lineLast > lineFirst;
        if (!wrapping || Width(text, characters, lineFirst, end, pixelSize, bold) <= wrapWidth) {
            lineLast = end;
            i = end;
        } else if (lineHasContent) {
            finishLine(i);  // the spaces before the word end the line unseen
        } else {
            // A word wider than the line is broken between characters, one at least on each line.
            size_t fits = i + 1;
            while (fits < end && Width(text, characters, lineFirst, fits + 1, pixelSize, bold) <= wrapWidth)
                ++fits;
            lineLast = fits;
            finishLine(fits);
            i = fits;
        }
    }
    finishLine(count);
    for (const auto& line : layout.lines) {
        layout.size.x = std::max(layout.size.x, line.width);
        layout.size.y += line.height;
    }
    return layout;
}

}  // namespace jw
