#pragma once

#include <functional>
#include <string_view>

namespace jw {

// The browser game fetches part of its packed data after it starts (the other looks, the music, the other
// languages' pictures). Whether the packed folder `folder` ("Interface/Barnyard", "ClassicAudio/Music/") is
// still on its way: the browser's page then fetches it first and shows its progress. Always false where all
// the data is installed with the game.
bool DataStillArriving(std::string_view folder);

// Replaces the check, for tests; an empty function restores the platform's own.
void SetDataArrivalCheck(std::function<bool(std::string_view)> check);

}  // namespace jw
