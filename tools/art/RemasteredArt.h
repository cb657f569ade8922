#pragma once

#include "tools/art/Interface.h"
#include "tools/art/Resource.h"

namespace jw::art {

// The remastered look: jade plaques with brass rims on dark lacquer, and a lit table top.
Theme RemasteredTheme();

// "Interface/Remastered/": the interface set in the look's own shapes (octagonal plaques for the round
// buttons, lacquer panels with a brass inlay, chapter buttons as modelled tiles), plus the switch to the
// augmented-reality screen.
ResourceList RemasteredInterfaceResources();

// "Backgrounds/Remastered/": the main menu's table in lamplight, six chapter table tops for the level list,
// and "Camera", the neutral view the augmented-reality screen shows on a machine without a camera.
ResourceList RemasteredBackdropResources();

}  // namespace jw::art
