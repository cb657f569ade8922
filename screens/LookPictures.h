#pragma once

#include <string>

#include "board/GamePlay.h"
#include "platform/Renderer.h"

namespace jw {

// The folder of a look's interface pictures; the remastered look uses the classic ones.
inline std::string InterfaceFolder(Styles style) {
    return style == Styles::barnyard ? "Interface/Barnyard" : "Interface/Classic";
}

// The borders of the wide text-button picture.
inline constexpr NineSlice kWideButtonBorder{32, 32, 32, 32};

}  // namespace jw
