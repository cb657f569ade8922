#pragma once

#include "tools/art/Resource.h"

namespace jw::art {

// The game's icon for a phone's home screen, at the two sizes browsers ask an installed page for.
ResourceList AppIconResources();

}  // namespace jw::art
