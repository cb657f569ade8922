/*
 * Answers whether a packed folder is still being fetched, through a replaceable check that asks
 * the browser page by default and says no on other platforms.
 */
#include "platform/DataArrival.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace jw {

namespace {

bool AskThePage([[maybe_unused]] std::string_view folder) {
#ifdef __EMSCRIPTEN__
    // A string_view need not end in a zero byte, which UTF8ToString relies on, hence the copy.
    const std::string name(folder);
    return EM_ASM_INT(
               {
                   const data = Module['jadewellData'];
                   return data && data.stillArriving(UTF8ToString($0)) ? 1 : 0;
               },
               name.c_str()) != 0;
#else
    return false;
#endif
}

std::function<bool(std::string_view)>& Check() {
    // Created on first use, so it is ready even for a caller that runs during static
    // initialisation.
    static std::function<bool(std::string_view)> check = AskThePage;
    return check;
}

}  // namespace

bool DataStillArriving(std::string_view folder) {
    return Check()(folder);
}

void SetDataArrivalCheck(std::function<bool(std::string_view)> check) {
    Check() = check ? std::move(check) : AskThePage;
}

}  // namespace jw
