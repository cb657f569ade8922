#pragma once

#include "screens/layout/ComponentKinds.h"

namespace jw {

// The components that screen data can place, with their fields and operations: one table per component,
// gathered by screen family.
void RegisterComponentKinds(ComponentKinds& kinds);

void RegisterFlowKinds(ComponentKinds& kinds);
void RegisterMenuKinds(ComponentKinds& kinds);
void RegisterGameScreenKinds(ComponentKinds& kinds);
void RegisterLevelKinds(ComponentKinds& kinds);
void RegisterTutorialKinds(ComponentKinds& kinds);
void RegisterARKinds(ComponentKinds& kinds);
void RegisterAccountKinds(ComponentKinds& kinds);
void RegisterLeaderboardKinds(ComponentKinds& kinds);

}  // namespace jw
