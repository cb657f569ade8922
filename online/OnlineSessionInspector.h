#pragma once

#include "board/GamePlayInspector.h"
#include "online/OnlineSession.h"

namespace jw {

// The session's members as the headless driver sees them, beside the board's; the fixed statistic names
// are shown and never set.
InspectedMembers OnlineSessionMembers(OnlineSession& session);

}  // namespace jw
