/*
 * Capitalises UTF-8 text one code point at a time, decoding, mapping and encoding again, with the
 * culture deciding only what becomes of the letter i.
 */
#include "localization/CultureUppercase.h"

#include <locale.h>
#include <clocale>
#include <cwctype>

#include "platform/ui/Utf8.h"

namespace jw {

namespace {

constexpr char32_t kDottedCapitalI = U'\u0130';

bool DotsCapitalI(std::string_view cultureName) {
    // Without a separator the search gives npos, and substr then keeps the whole name, as for
    // "az".
    std::string_view language = cultureName.substr(0, cultureName.find_first_of("-_"));
    return language == "tr" || language == "az";
}

// The case tables of Unicode, whatever locale the process runs in.
locale_t UnicodeLocale() {
    // Created once and kept for the rest of the process. Where the system lacks this locale the
    // result is null, and Capital leaves letters beyond ASCII as they are.
    static locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return unicode;
}

char32_t Capital(char32_t letter) {
    if (letter < 0x80) return letter >= U'a' && letter <= U'z' ? letter - U'a' + U'A' : letter;
    locale_t unicode = UnicodeLocale();
    if (unicode == static_cast<locale_t>(0)) return letter;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(letter), unicode));
}

}  // namespace

std::string UppercaseForCulture(std::string_view text, std::string_view cultureName) {
    const bool dotted = DotsCapitalI(cultureName);
    std::string out;
    out.reserve(text.size());
    for (char32_t letter : DecodeUtf8(text))
        AppendUtf8(out, dotted && letter == U'i' ? kDottedCapitalI : Capital(letter));
    return out;
}

}  // namespace jw
