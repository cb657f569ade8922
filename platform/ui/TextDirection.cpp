/*
 * Finds a text's reading direction from ICU's direction class of each character, stopping at the
 * first strong one.
 */
#include "platform/ui/TextDirection.h"

#include <unicode/uchar.h>

#include "platform/ui/Utf8.h"

namespace jw {

bool ReadsRightToLeft(std::string_view utf8) {
    for (char32_t c : DecodeUtf8(utf8)) {
        switch (u_charDirection(static_cast<UChar32>(c))) {
            case U_LEFT_TO_RIGHT: return false;
            case U_RIGHT_TO_LEFT:
            case U_RIGHT_TO_LEFT_ARABIC: return true;
            // Digits, spaces and punctuation decide nothing, so the search goes on.
            default: break;
        }
    }
    return false;
}

}  // namespace jw
