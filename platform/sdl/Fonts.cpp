#include "platform/sdl/Fonts.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "platform/DataArrival.h"
#include "platform/Log.h"
#include "platform/ui/Utf8.h"

namespace jw {

namespace {

// Distinct layouts kept before the cache starts afresh; a screen shows far fewer texts than this.
constexpr size_t kLayoutCacheLimit = 1024;
// Face clamps requested sizes to this, which bounds how large a font is opened.
constexpr int kLargestPixelSize = 512;
// The probes are only asked which characters they have, never drawn with, so their size does not
// matter to the result.
constexpr int kProbePixelSize = 16;

// The values index kFamilyFiles, so both lists must keep the same order; kFamilyCount stays last
// because it sizes the arrays.
enum Family { kSans, kArabic, kHebrew, kDevanagari, kThai, kCjkSc, kCjkTc, kCjkJp, kCjkKr, kFamilyCount };

struct FamilyFiles {
    std::string_view regular;
    std::string_view bold;
};

constexpr std::array<FamilyFiles, kFamilyCount> kFamilyFiles{{
    {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
    {"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf"},
    {"NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf"},
    {"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf"},
    {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf"},
    {"NotoSansCJKsc-Regular.otf", "NotoSansCJKsc-Bold.otf"},
    {"NotoSansCJKtc-Regular.otf", "NotoSansCJKtc-Bold.otf"},
    {"NotoSansCJKjp-Regular.otf", "NotoSansCJKjp-Bold.otf"},
    {"NotoSansCJKkr-Regular.otf", "NotoSansCJKkr-Bold.otf"},
}};

// The order the faces are tried in.
constexpr std::array<Family, kFamilyCount> kFallbackOrder{kSans,  kArabic, kHebrew, kDevanagari, kThai,
                                                          kCjkSc, kCjkTc,  kCjkJp,  kCjkKr};

// The CJK face a culture's text is set in first, so its Han characters take the shapes of its own writing
// tradition; the CJK faces carry ASCII, so Japanese, Korean and Chinese lines stay in one face. Every other
// script has a face of its own that Noto Sans comes before, so digits and punctuation look alike in every
// language.
std::optional<Family> CjkFamilyOf(std::string_view cultureName) {
    // Without a separator, substr takes the whole name as the language. "zh-Hant-TW" splits into
    // "zh" and "-Hant-TW" and gets the traditional face; plain "zh" and "zh-CN" get the simplified
    // one.
    size_t cut = cultureName.find_first_of("-_");
    std::string_view language = cultureName.substr(0, cut);
    std::string_view rest = cut == std::string_view::npos ? std::string_view{} : cultureName.substr(cut);
    if (language == "ja") return kCjkJp;
    if (language == "ko") return kCjkKr;
    if (language != "zh") return std::nullopt;
    for (std::string_view traditional : {"Hant", "TW", "HK", "MO"})
        if (rest.find(traditional) != std::string_view::npos) return kCjkTc;
    return kCjkSc;
}

// The culture's CJK face, if it has one, moves to the front and is skipped at its usual place, so
// no family appears twice. "ja-JP" gives Japanese, Sans, Arabic and so on; "fr" gives the plain
// fallback order.
std::vector<Family> ChainOf(std::string_view cultureName) {
    std::vector<Family> chain;
    if (auto cjk = CjkFamilyOf(cultureName)) chain.push_back(*cjk);
    for (Family family : kFallbackOrder)
        if (chain.empty() || family != chain.front()) chain.push_back(family);
    return chain;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

// Marks and joiners belong to the character before them: they are shaped with it, in its face.
bool JoinsPrevious(char32_t c) {
    const int8_t type = u_charType(static_cast<UChar32>(c));
    // The two literals are the zero width non-joiner and joiner, which are format characters to
    // ICU and so not covered by the mark types.
    return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK ||
           c == 0x200C || c == 0x200D;
}

// The script that decides a character's shaping; common characters (digits, spaces, punctuation) and marks
// take the script of the run they are in.
UScriptCode ScriptOf(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
    return U_FAILURE(status) ? USCRIPT_COMMON : script;
}

// Common, inherited and unknown characters do not start a script run of their own.
bool IsRealScript(UScriptCode script) {
    return script != USCRIPT_COMMON && script != USCRIPT_INHERITED && script != USCRIPT_UNKNOWN;
}

std::string ScriptTag(UScriptCode script) {
    const char* tag = IsRealScript(script) ? uscript_getShortName(script) : nullptr;
    // "Zyyy" is the standard tag for the common script, used for runs made only of digits, spaces
    // or punctuation.
    return tag ? tag : "Zyyy";
}

// Decoding and encoding again gives the text the same byte form that Paragraph produces when it
// counts offsets, so those offsets can cut pieces out of it.
std::string CleanUtf8(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char32_t c : DecodeUtf8(text)) AppendUtf8(clean, c);
    return clean;
}

struct Utf16Text {
    std::u16string units;
    // ICU reports positions in UTF-16 units; this leads back to the character, and both halves of
    // a surrogate pair give the same index.
    std::vector<size_t> characterAt;  // for each UTF-16 unit, the index of its character
};

Utf16Text ToUtf16(const std::u32string& codepoints) {
    Utf16Text text;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        char32_t c = codepoints[i];
        // Characters above U+FFFF need two units. For U+1F600 the rest is 0xF600: its upper part
        // 0x3D gives 0xD83D and its lower ten bits 0x200 give 0xDE00.
        if (c >= 0x10000) {
            text.units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            text.units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            text.characterAt.insert(text.characterAt.end(), 2, i);
        } else {
            text.units.push_back(static_cast<char16_t>(c));
            text.characterAt.push_back(i);
        }
    }
    return text;
}

// Marks the characters before which the ICU break iterator `breaks` finds a boundary in `text`.
template <typename Mark>
void MarkBoundaries(UBreakIterator* breaks, const Utf16Text& text, Mark mark) {
    if (!breaks) return;
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(breaks, reinterpret_cast<const UChar*>(text.units.data()),
                 static_cast<int32_t>(text.units.size()), &status);
    if (U_FAILURE(status)) return;
    for (int32_t at = ubrk_first(breaks); at != UBRK_DONE; at = ubrk_next(breaks))
        if (at > 0 && static_cast<size_t>(at) < text.units.size()) mark(text.characterAt[at]);
}

}  // namespace

// The packed font file: from the packed data (a test's own folders come first), else from the game's
// generated data, where the build puts the fonts. Where data arrives after the start, a face the packed data
// lacks is still on its way.
std::optional<std::filesystem::path> Fonts::PackedFontFile(std::string_view name) const {
    const std::string path = "Fonts/" + std::string(name);
    if (auto found = packed_.Find(path)) return found;
    if (DataComesLater()) return std::nullopt;
    std::filesystem::path generated = std::filesystem::path(JADEWELL_GENERATED_DATA_DIR) / path;
    std::error_code error;
    if (std::filesystem::is_regular_file(generated, error)) return generated;
    return std::nullopt;
}

Fonts::Fonts(const PackedData& packed) : packed_(packed) {
    // Each Fonts holds one reference to the font library, which counts them.
    if (TTF_Init() != 0) {
        DebugLog(std::string("Text cannot be drawn: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
}

// The fonts must be closed before the library is let go, and it is let go only if this object's
// own TTF_Init succeeded. Null entries stand for files that did not open.
Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    for (TTF_Font* probe : probes_)
        if (probe) TTF_CloseFont(probe);
    if (ttfReady_) TTF_Quit();
}

// Lists the regular files in the order they would be tried, without checking that they exist.
std::vector<std::string> Fonts::ChainFor(std::string_view cultureName) {
    std::vector<std::string> files;
    for (Family family : ChainOf(cultureName)) files.emplace_back(kFamilyFiles[family].regular);
    return files;
}

// The chain is found on first use, when the engine and its device language are known. A face not there
// keeps its place in the chain, empty; where data arrives after the start (the browser fetches a language's
// faces when it is chosen) the missing faces are looked for again whenever some data has arrived. A face
// found later takes its place, so the faces already in use keep their numbers, and the layouts made without
// it are made again.
void Fonts::LoadChain() {
    if (!ttfReady_) return;
    if (chainLoaded_) {
        if (facesMissing_ && DataArrivals() != arrivalsSeen_) FindMissingFaces(false);
        return;
    }
    chainLoaded_ = true;
    if (device_) culture_ = device_->cultureName;
    const std::vector<Family> families = ChainOf(culture_);
    chain_.assign(families.size(), FaceFile{});
    probes_.assign(families.size(), nullptr);
    FindMissingFaces(true);
    faces_.push_back({fallbackFile_, false, "Zyyy"});
}

void Fonts::FindMissingFaces(bool firstTime) {
    arrivalsSeen_ = DataArrivals();
    facesMissing_ = false;
    const std::vector<Family> families = ChainOf(culture_);
    bool found = false;
    for (size_t file = 0; file < families.size(); ++file) {
        if (!chain_[file].regular.empty()) continue;
        const FamilyFiles& names = kFamilyFiles[families[file]];
        auto regular = PackedFontFile(names.regular);
        if (!regular) {
            if (firstTime)
                DebugLog("Font Fonts/" + std::string(names.regular) + " not found in the packed data");
            facesMissing_ = true;
            continue;
        }
        auto bold = PackedFontFile(names.bold);
        chain_[file] = {*regular, bold.value_or(*regular)};
        probes_[file] = TTF_OpenFont(regular->c_str(), kProbePixelSize);
        if (!probes_[file]) DebugLog("Font " + regular->string() + " cannot be opened: " + TTF_GetError());
        found = true;
    }
    // A character no face has is set in the first face there.
    if (firstTime)
        while (fallbackFile_ + 1 < chain_.size() && chain_[fallbackFile_].regular.empty()) ++fallbackFile_;
    if (found && !firstTime) layouts_.clear();
}

bool Fonts::available() {
    LoadChain();
    return std::any_of(chain_.begin(), chain_.end(),
                       [](const FaceFile& file) { return !file.regular.empty(); });
}

bool Fonts::FileHas(size_t file, char32_t codepoint) {
    // A file whose probe did not open has no characters, so the search passes on to the next one.
    return probes_[file] && TTF_GlyphIsProvided32(probes_[file], codepoint);
}

// A setting gets one index for good: it is appended when new and never removed, so runs in cached
// layouts can keep the number.
size_t Fonts::FaceFor(const FaceSetting& setting) {
    auto found = std::find(faces_.begin(), faces_.end(), setting);
    if (found != faces_.end()) return static_cast<size_t>(found - faces_.begin());
    faces_.push_back(setting);
    return faces_.size() - 1;
}

TTF_Font* Fonts::Face(size_t face, int pixelSize, bool bold) {
    LoadChain();
    if (face >= faces_.size() || chain_[faces_[face].file].regular.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    auto key = std::make_tuple(face, pixelSize, bold);
    auto found = open_.find(key);
    if (found != open_.end()) return found->second;
    const FaceSetting& setting = faces_[face];
    const std::filesystem::path& file = bold ? chain_[setting.file].bold : chain_[setting.file].regular;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font) {
        TTF_SetFontDirection(font, setting.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, setting.script.c_str());
    } else {
        DebugLog("Font " + file.string() + " cannot be opened: " + TTF_GetError());
    }
    open_[key] = font;
    return font;
}

UBreakIterator* Fonts::Breaks(UBreakIteratorType kind, const std::string& locale) {
    // Opening one loads its rules, which costs more than finding the breaks of a short text: each kind is
    // opened once a language and given each text in turn.
    auto key = std::make_pair(static_cast<int>(kind), locale);
    auto found = breaks_.find(key);
    if (found != breaks_.end()) return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* opened = ubrk_open(kind, locale.c_str(), nullptr, 0, &status);
    if (U_FAILURE(status)) {
        if (opened) ubrk_close(opened);
        opened = nullptr;
    }
    return breaks_.emplace(key, BreakIterator(opened, ubrk_close)).first->second.get();
}

std::vector<Fonts::Character> Fonts::Paragraph(std::string_view text) {
    const std::u32string codepoints = DecodeUtf8(text);
    std::vector<Character> characters;
    characters.reserve(codepoints.size());
    size_t at = 0;
    for (char32_t c : codepoints) {
        std::string encoded;
        AppendUtf8(encoded, c);
        size_t file = characters.empty() ? fallbackFile_ : characters.back().file;
        // Spaces stay with the face before them, so runs break only where the script changes.
        if (characters.empty() || (!IsSpace(c) && !JoinsPrevious(c))) {
            file = fallbackFile_;
            for (size_t f = 0; f < chain_.size(); ++f) {
                if (FileHas(f, c)) {
                    file = f;
                    break;
                }
            }
        }
        characters.push_back({c, at, at + encoded.size(), file});
        at += encoded.size();
    }
    if (characters.empty()) return characters;

    const Utf16Text utf16 = ToUtf16(codepoints);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(utf16.units.data()),
                  static_cast<int32_t>(utf16.units.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
    if (U_SUCCESS(status)) {
        for (size_t unit = 0; unit < utf16.units.size(); ++unit)
            characters[utf16.characterAt[unit]].level =
                ubidi_getLevelAt(bidi.get(), static_cast<int32_t>(unit));
    }
    std::string locale = culture_;
    std::replace(locale.begin(), locale.end(), '-', '_');
    MarkBoundaries(Breaks(UBRK_LINE, locale), utf16, [&](size_t i) { characters[i].breakBefore = true; });
    for (Character& character : characters) character.clusterStart = false;
    characters.front().clusterStart = true;
    MarkBoundaries(Breaks(UBRK_CHARACTER, locale), utf16,
                   [&](size_t i) { characters[i].clusterStart = true; });
    return characters;
}

// Builds the line for the characters in [first, last): it cuts them into runs that can be shaped
// in one go, measures each, then places them from left to right. The line is as tall as its
// tallest face.
TextLine Fonts::MakeLine(std::string_view text, const std::vector<Character>& characters, size_t first,
                         size_t last, int pixelSize, bool bold) {
    TextLine line;
    auto addMetrics = [&](TTF_Font* font) {
        if (!font) return;
        line.height = std::max(line.height, static_cast<float>(TTF_FontLineSkip(font)));
        line.ascent = std::max(line.ascent, static_cast<float>(TTF_FontAscent(font)));
    };
    // Counted even when the line has no characters, so an empty line keeps its height.
    addMetrics(Face(0, pixelSize, bold));
    // Runs in reading order: one face, one direction, one script each.
    std::vector<TextRun> runs;
    std::vector<UBiDiLevel> levels;
    for (size_t start = first; start < last;) {
        UScriptCode script = ScriptOf(characters[start].codepoint);
        size_t end = start + 1;
        for (; end < last; ++end) {
            const Character& next = characters[end];
            if (next.file != characters[start].file || next.level != characters[start].level) break;
            UScriptCode nextScript = ScriptOf(next.codepoint);
            if (!IsRealScript(nextScript)) continue;
            // A run that began with neutral characters takes the first real script it meets: in
            // "12 abc" the run starts as common and becomes Latin at the "a", so it stays one run.
            if (!IsRealScript(script)) {
                script = nextScript;
            } else if (nextScript != script) {
                break;
            }
        }
        // In the bidirectional algorithm odd levels run right to left and even ones left to right.
        const bool rightToLeft = characters[start].level % 2 == 1;
        size_t face = FaceFor({characters[start].file, rightToLeft, ScriptTag(script)});
        TTF_Font* font = Face(face, pixelSize, bold);
        std::string piece(
            text.substr(characters[start].begin, characters[end - 1].end - characters[start].begin));
        int width = 0;
        int height = 0;
        // Without a font the run stays in the line with a width of 0.
        if (font) TTF_SizeUTF8(font, piece.c_str(), &width, &height);
        addMetrics(font);
        runs.push_back({face, std::move(piece), 0, static_cast<float>(width)});
        levels.push_back(static_cast<UBiDiLevel>(characters[start].level));
        start = end;
    }
    // Drawn from left to right in the order the bidirectional algorithm gives.
    std::vector<int32_t> visualToLogical(runs.size());
    // Runs with the levels 0, 1, 1, 0 are placed in the order 0, 2, 1, 3: the two right-to-left
    // neighbours change places. The glyph order inside a run is the shaper's work, through the
    // direction set in Face.
    if (!runs.empty())
        ubidi_reorderVisual(levels.data(), static_cast<int32_t>(runs.size()), visualToLogical.data());
    for (int32_t logical : visualToLogical) {
        TextRun& run = runs[static_cast<size_t>(logical)];
        run.x = line.width;
        line.width += run.width;
        // Moving is allowed because the order names each run exactly once.
        line.runs.push_back(std::move(run));
    }
    return line;
}

const TextLayout& Fonts::LayOut(std::string_view text, int pixelSize, bool bold, float wrapWidth) {
    // A face that arrived since drops the layouts made without it, those of this text too.
    LoadChain();
    // Every text drawn asks for its layout each frame: the key is written into a buffer kept for it, so
    // that a text laid out before costs no allocation.
    const float wrap = std::max(0.0f, wrapWidth);
    layoutKey_.clear();
    layoutKey_.append(reinterpret_cast<const char*>(&pixelSize), sizeof pixelSize);
    layoutKey_ += bold ? 'b' : 'r';
    layoutKey_.append(reinterpret_cast<const char*>(&wrap), sizeof wrap);
    layoutKey_.append(text);
    auto found = layouts_.find(layoutKey_);
    if (found != layouts_.end()) return found->second;
    if (layouts_.size() >= kLayoutCacheLimit) layouts_.clear();
    return layouts_[layoutKey_] = Compute(text, pixelSize, bold, wrapWidth);
}

TextLayout Fonts::Compute(std::string_view original, int pixelSize, bool bold, float wrapWidth) {
    TextLayout layout;
    if (!available() || original.empty()) return layout;
    const std::string text = CleanUtf8(original);
    // Each line-feed-separated paragraph gets its own direction and its own lines.
    for (size_t start = 0;;) {
        // A line feed at the end leaves one more, empty paragraph: "a\n" gives two lines, the
        // second with height but no runs.
        size_t end = text.find('\n', start);
        std::string_view paragraph =
            std::string_view(text).substr(start, end == std::string::npos ? end : end - start);
        std::vector<Character> characters = Paragraph(paragraph);
        LayOutParagraph(paragraph, characters, pixelSize, bold, wrapWidth, layout);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The text is as wide as its widest line and as high as all its lines together.
    for (const auto& line : layout.lines) {
        layout.size.x = std::max(layout.size.x, line.width);
        layout.size.y += line.height;
    }
    return layout;
}

void Fonts::LayOutParagraph(std::string_view text, const std::vector<Character>& characters, int pixelSize,
                            bool bold, float wrapWidth, TextLayout& layout) {
    const size_t count = characters.size();
    if (wrapWidth <= 0 || count == 0) {
        layout.lines.push_back(MakeLine(text, characters, 0, count, pixelSize, bold));
        return;
    }
    auto nextBreak = [&](size_t from) {
        size_t at = from + 1;
        while (at < count && !characters[at].breakBefore) ++at;
        return at;
    };
    auto nextCluster = [&](size_t from) {
        size_t at = from + 1;
        while (at < count && !characters[at].clusterStart) ++at;
        return at;
    };
    // Spaces at the end of a line are not drawn and do not count.
    auto visibleEnd = [&](size_t first, size_t end) {
        while (end > first && IsSpace(characters[end - 1].codepoint)) --end;
        return end;
    };
    // A line that fits is set once: the try that found it fitting set it already.
    std::map<std::pair<size_t, size_t>, TextLine> tried;
    auto line = [&](size_t first, size_t last) -> const TextLine& {
        auto found = tried.find({first, last});
        if (found == tried.end())
            found =
                tried
                    .emplace(std::pair{first, last}, MakeLine(text, characters, first, last, pixelSize, bold))
                    .first;
        return found->second;
    };
    auto fits = [&](size_t first, size_t end) {
        size_t visible = visibleEnd(first, end);
        return visible == first || line(first, visible).width <= wrapWidth;
    };
    for (size_t lineFirst = 0; lineFirst < count;) {
        size_t lineEnd = lineFirst;
        for (size_t end = nextBreak(lineFirst); fits(lineFirst, end); end = nextBreak(end)) {
            lineEnd = end;
            if (end == count) break;
        }
        if (lineEnd == lineFirst) {
            // A word wider than the line is broken between characters, one at least on each line.
            const size_t wordEnd = nextBreak(lineFirst);
            lineEnd = std::min(nextCluster(lineFirst), wordEnd);
            for (size_t end = nextCluster(lineEnd);
                 lineEnd < wordEnd && fits(lineFirst, std::min(end, wordEnd)); end = nextCluster(end))
                lineEnd = std::min(end, wordEnd);
        }
        layout.lines.push_back(line(lineFirst, visibleEnd(lineFirst, lineEnd)));
        lineFirst = lineEnd;
    }
}

}  // namespace jw
