/*
 * A recursive-descent parser that moves one cursor, at_, over the text and fills the records as it
 * goes. ReadObject and ReadArray deal with brackets, commas and nesting depth, and hand each
 * member or element to a callback, which must consume exactly one value. The token methods leave
 * the cursor just behind what they read, so the next one can go on from there. A violation ends in
 * Fail, which throws, so a half-filled record set is not returned.
 */
#include "progress/ScoresJsonReader.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/ui/Utf8.h"

namespace jw {

namespace {

// Far deeper than any record set, and shallow enough that skipping never exhausts the stack.
constexpr int kDeepestNesting = 256;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of a well-formed UTF-8 sequence starting at `text[0]`, or 0: no overlong forms, no surrogates,
// nothing above U+10FFFF.
size_t Utf8SequenceLength(std::string_view text) {
    // Reads past the end give 0, which lies outside the continuation ranges, so a cut-off sequence
    // fails without a separate length check.
    auto byte = [&](size_t i) { return i < text.size() ? static_cast<uint8_t>(text[i]) : 0u; };
    auto continuation = [&](size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(i) >= low && byte(i) <= high;
    };
    unsigned lead = byte(0);
    // Leads C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes; they
    // all fall through to the final 0.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 followed by less than A0 would encode a value below U+0800, which fits two bytes. ED
        // followed by more than 9F would encode a surrogate, from U+D800 on.
        unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 90 80 80 is U+10000, the first value that needs four bytes, and F4 8F BF BF is
        // U+10FFFF, the last one.
        unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

JadewellGameData ScoresJsonReader::Read(std::string_view json) {
    // The mark is not JSON whitespace, so Peek would meet it instead of the opening brace. Error
    // positions count from behind it.
    if (json.starts_with(kByteOrderMark)) json.remove_prefix(kByteOrderMark.size());
    ScoresJsonReader reader(json);
    JadewellGameData data;
    if (reader.Peek() != '{') reader.Fail("the scores are not a record set");
    reader.ReadObject([&](std::string_view name) {
        if (name != "GameData") return reader.SkipValue();
        // A repeated "GameData" member replaces the earlier list instead of adding to it.
        data.GameData.clear();
        // The reference from emplace_back stays valid while the chapter is read, because the
        // vector grows again only for the next element.
        reader.ReadArray([&] { reader.ReadChapter(data.GameData.emplace_back()); });
    });
    reader.SkipWhitespace();
    if (reader.at_ != json.size()) reader.Fail("there is text after the record set");
    return data;
}

void ScoresJsonReader::ReadChapter(ChapterData& chapter) {
    ReadObject([&](std::string_view name) {
        // The cast to void gives the returns of this lambda one common type, which its deduced
        // return type needs.
        if (name == "ChapterID") return void(chapter.ChapterID = ReadInt());
        if (name == "ChapterLevels") return ReadLevels(chapter.ChapterLevels);
        if (name == "HorseshoeLevels") return ReadLevels(chapter.HorseshoeLevels);
        SkipValue();
    });
}

void ScoresJsonReader::ReadLevels(std::vector<LevelData>& levels) {
    levels.clear();
    ReadArray([&] { ReadLevel(levels.emplace_back()); });
}

void ScoresJsonReader::ReadLevel(LevelData& level) {
    ReadObject([&](std::string_view name) {
        if (name == "LevelID") return void(level.LevelID = ReadInt());
        if (name == "ChapterID") return void(level.ChapterID = ReadInt());
        if (name == "Time_Secs") return void(level.Time_Secs = ReadInt());
        if (name == "Time_Time") return void(level.Time_Time = ReadString());
        if (name == "Stars") return void(level.Stars = ReadInt());
        SkipValue();
    });
}

template <typename ReadMember>
void ScoresJsonReader::ReadObject(ReadMember readMember) {
    if (Peek() != '{') Fail("a record is not a JSON object");
    EnterContainer();
    // The loop below demands at least one member, so an empty object is finished here, with its
    // depth given back.
    if (Peek() == '}') {
        ++at_;
        --depth_;
        return;
    }
    // After a comma another member name must follow, so {"a":1,} fails on the closing brace.
    do {
        if (Peek() != '"') Fail("a member name is missing");
        // The name is decoded into its own string, so the view passed on stays valid while nested
        // values are read.
        std::string name = ReadString();
        Expect(':');
        readMember(std::string_view(name));
    } while (SkipComma());
    Expect('}');
    --depth_;
}

template <typename ReadElement>
void ScoresJsonReader::ReadArray(ReadElement readElement) {
    if (Peek() != '[') Fail("a list is not a JSON array");
    EnterContainer();
    if (Peek() == ']') {
        ++at_;
        --depth_;
        return;
    }
    do {
        readElement();
    } while (SkipComma());
    Expect(']');
    --depth_;
}

// SkipNumber applies the JSON grammar first and from_chars converts what it covered. With 012 the
// number ends after the 0, and the caller then fails on the 1 where it wants a comma or bracket.
int ScoresJsonReader::ReadInt() {
    Peek();  // past the whitespace before the number
    size_t start = at_;
    SkipNumber();
    std::string_view number = text_.substr(start, at_ - start);
    // Even 1.0 and 1e3 are refused, although their values are whole.
    if (number.find_first_of(".eE") != std::string_view::npos) Fail("a whole number has a fraction");
    int value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) Fail("a whole number is out of range");
    return value;
}

std::string ScoresJsonReader::ReadString() {
    Expect('"');
    std::string out;
    while (true) {
        // Plain ASCII is copied in runs; the run stops at a quote, a backslash, a control
        // character or a byte from 0x80 up, which are handled one at a time below.
        size_t plainEnd = at_;
        while (plainEnd < text_.size() && text_[plainEnd] != '"' && text_[plainEnd] != '\\' &&
               static_cast<uint8_t>(text_[plainEnd]) >= 0x20 && static_cast<uint8_t>(text_[plainEnd]) < 0x80)
            ++plainEnd;
        out.append(text_.substr(at_, plainEnd - at_));
        at_ = plainEnd;
        if (at_ == text_.size()) Fail("a text has no end");
        char c = text_[at_];
        if (c == '"') {
            ++at_;
            return out;
        }
        if (c == '\\') {
            AppendEscape(out);
        } else if (static_cast<uint8_t>(c) < 0x20) {
            Fail("a text holds a control character");
        } else {
            AppendUtf8Sequence(out);
        }
    }
}

void ScoresJsonReader::AppendEscape(std::string& out) {
    ++at_;
    if (at_ == text_.size()) Fail("a text has no end");
    char c = text_[at_++];
    switch (c) {
        case '"': out.push_back('"'); return;
        case '\\': out.push_back('\\'); return;
        case '/': out.push_back('/'); return;
        case 'b': out.push_back('\b'); return;
        case 'f': out.push_back('\f'); return;
        case 'n': out.push_back('\n'); return;
        case 'r': out.push_back('\r'); return;
        case 't': out.push_back('\t'); return;
        case 'u': break;
        default: Fail("a text holds an unknown escape");
    }
    char16_t unit = ReadHexUnit();
    // A low surrogate is consumed together with its high one further down, so one met here has no
    // partner.
    if (unit >= 0xDC00 && unit <= 0xDFFF) Fail("a text holds a lone low surrogate");
    if (unit < 0xD800 || unit > 0xDBFF) return AppendUtf8(out, unit);
    // The second escape must follow at once. Near the end substr returns fewer characters, which
    // also fails the comparison.
    if (text_.substr(at_, 2) != "\\u") Fail("a text holds a lone high surrogate");
    at_ += 2;
    char16_t low = ReadHexUnit();
    if (low < 0xDC00 || low > 0xDFFF) Fail("a text holds a lone high surrogate");
    AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
}

void ScoresJsonReader::AppendUtf8Sequence(std::string& out) {
    size_t length = Utf8SequenceLength(text_.substr(at_));
    if (length == 0) Fail("a text is not UTF-8");
    out.append(text_.substr(at_, length));
    at_ += length;
}

char16_t ScoresJsonReader::ReadHexUnit() {
    // The cursor never passes the end of the text, so this unsigned subtraction cannot wrap.
    if (text_.size() - at_ < 4) Fail("a text has a short \\u escape");
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        int digit = HexValue(text_[at_++]);
        if (digit < 0) Fail("a text has a bad \\u escape");
        unit = unit * 16 + digit;
    }
    return static_cast<char16_t>(unit);
}

// Skipped values are parsed as strictly as used ones, so broken JSON in an unknown member still
// fails the read. Recursion is bounded by the depth count in EnterContainer.
void ScoresJsonReader::SkipValue() {
    switch (Peek()) {
        case '{': return ReadObject([&](std::string_view) { SkipValue(); });
        case '[': return ReadArray([&] { SkipValue(); });
        case '"': return void(ReadString());
        case 't': return SkipLiteral("true");
        case 'f': return SkipLiteral("false");
        case 'n': return SkipLiteral("null");
        // Whatever starts no other kind of value is tried as a number, and ReadDigits rejects it
        // if no digit is there.
        default: return SkipNumber();
    }
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
void ScoresJsonReader::SkipNumber() {
    Peek();  // past the whitespace before the number
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    if (at_ < text_.size() && text_[at_] == '0') {
        ++at_;
    } else {
        ReadDigits();
    }
    if (at_ < text_.size() && text_[at_] == '.') {
        ++at_;
        ReadDigits();
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
        ++at_;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
        ReadDigits();
    }
}

void ScoresJsonReader::ReadDigits() {
    size_t start = at_;
    while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    // At least one digit is required, which rejects a lone minus sign, "1." and "1e".
    if (at_ == start) Fail("a value is not JSON");
}

void ScoresJsonReader::SkipLiteral(std::string_view literal) {
    // Only the prefix is compared: "truer" passes here and fails at the r, where a separator is
    // expected.
    if (text_.substr(at_, literal.size()) != literal) Fail("a value is not JSON");
    at_ += literal.size();
}

char ScoresJsonReader::Peek() {
    SkipWhitespace();
    // Failing at the end of the text lets callers index text_[at_] after a Peek without their own
    // bounds check.
    if (at_ == text_.size()) Fail("the scores end too early");
    return text_[at_];
}

bool ScoresJsonReader::SkipComma() {
    if (Peek() != ',') return false;
    ++at_;
    return true;
}

void ScoresJsonReader::Expect(char c) {
    if (Peek() != c) Fail(std::string("'") + c + "' is missing");
    ++at_;
}

void ScoresJsonReader::SkipWhitespace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
        ++at_;
}

void ScoresJsonReader::EnterContainer() {
    // The 256th open container is accepted and the 257th fails. The caller has already peeked at
    // the bracket, which is stepped over next.
    if (++depth_ > kDeepestNesting) Fail("the scores are nested too deeply");
    ++at_;
}

void ScoresJsonReader::Fail(std::string_view what) const {
    throw std::runtime_error("the scores JSON is broken at byte " + std::to_string(at_) + ": " +
                             std::string(what));
}

}  // namespace jw
