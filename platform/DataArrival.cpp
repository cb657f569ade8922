#include "platform/DataArrival.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace jw {

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kDataFromThePage = true;
#else
constexpr bool kDataFromThePage = false;
#endif

bool AskThePage([[maybe_unused]] std::string_view name) {
#ifdef __EMSCRIPTEN__
    const std::string asked(name);
    return EM_ASM_INT(
               {
                   const data = Module['jadewellData'];
                   return data && data.stillArriving(UTF8ToString($0)) ? 1 : 0;
               },
               asked.c_str()) != 0;
#else
    return false;
#endif
}

struct Check {
    std::function<bool(std::string_view)> stillArriving = AskThePage;
    bool replaced = false;
    int arrivalsCounted = 0;
};

Check& check() {
    static Check state;
    return state;
}

}  // namespace

bool DataStillArriving(std::string_view name) {
    return check().stillArriving(name);
}

bool DataComesLater() {
    return kDataFromThePage || check().replaced;
}

int DataArrivals() {
#ifdef __EMSCRIPTEN__
    const int arrivals = EM_ASM_INT({
        const data = Module['jadewellData'];
        return data ? data.arrivals : 0;
    });
#else
    const int arrivals = 0;
#endif
    return arrivals + check().arrivalsCounted;
}

void CountDataArrival() {
    ++check().arrivalsCounted;
}

void SetDataArrivalCheck(std::function<bool(std::string_view)> stillArriving) {
    check().replaced = static_cast<bool>(stillArriving);
    check().stillArriving = stillArriving ? std::move(stillArriving) : AskThePage;
}

}  // namespace jw
