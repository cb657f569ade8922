/*
 * Tells whether named data is still on its way, how many arrivals there have been and whether the
 * whole game is kept, by asking the jadewellData object of the web page. Outside the browser build
 * the defaults report nothing as arriving. The functions that ask are held in check() and keeper()
 * and can be replaced through the two setters.
 */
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
    // UTF8ToString reads up to a terminating zero, which a string_view need not have, so the name
    // is copied first.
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
    // A replaced check counts as data that comes later even outside the browser build, so callers
    // take the same path there.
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
    // Arrivals counted by the page and those reported through CountDataArrival add up: 3 from the
    // page and 2 counted here give 5.
    return arrivals + check().arrivalsCounted;
}

void CountDataArrival() {
    ++check().arrivalsCounted;
}

namespace {

WholeGameKeeping AskThePageWhatIsKept() {
    WholeGameKeeping kept;
#ifdef __EMSCRIPTEN__
    kept.offered = true;
    kept.on = EM_ASM_INT({
                  const data = Module['jadewellData'];
                  return data && data.keepsWholeGame ? 1 : 0;
              }) != 0;
    // Read as a double because a byte count may exceed what a 32-bit int holds.
    kept.keptBytes = EM_ASM_DOUBLE({
        const data = Module['jadewellData'];
        return data ? data.wholeGame().kept : 0;
    });
    kept.allBytes = EM_ASM_DOUBLE({
        const data = Module['jadewellData'];
        return data ? data.wholeGame().all : 0;
    });
#endif
    return kept;
}

void TellThePageToKeep([[maybe_unused]] bool on) {
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            const data = Module['jadewellData'];
            if (data) data.keepWholeGame($0 != 0);
        },
        on ? 1 : 0);
#endif
}

struct Keeper {
    std::function<WholeGameKeeping()> kept = AskThePageWhatIsKept;
    std::function<void(bool)> keep = TellThePageToKeep;
};

Keeper& keeper() {
    static Keeper state;
    return state;
}

}  // namespace

WholeGameKeeping WholeGameKept() {
    return keeper().kept();
}

void KeepWholeGame(bool on) {
    keeper().keep(on);
}

void SetWholeGameKeeper(std::function<WholeGameKeeping()> kept, std::function<void(bool)> keep) {
    // An empty function restores the default that asks the page; the two are replaced
    // independently of each other.
    keeper().kept = kept ? std::move(kept) : AskThePageWhatIsKept;
    keeper().keep = keep ? std::move(keep) : TellThePageToKeep;
}

void SetDataArrivalCheck(std::function<bool(std::string_view)> stillArriving) {
    // Must come before the next line, which moves the function away and would leave nothing
    // reliable to test.
    check().replaced = static_cast<bool>(stillArriving);
    check().stillArriving = stillArriving ? std::move(stillArriving) : AskThePage;
}

}  // namespace jw
