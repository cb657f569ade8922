#include "screens/flow/ComponentTables.h"

#include "screens/flow/StartupScript.h"

namespace jw {

void RegisterFlowKinds(ComponentKinds& kinds) {
    kinds.Register<StartupScript>("StartupScript")
        .OptionalField("universalAnalytics", &StartupScript::universalAnalytics);
}

void RegisterComponentKinds(ComponentKinds& kinds) {
    RegisterFlowKinds(kinds);
    RegisterMenuKinds(kinds);
    RegisterGameScreenKinds(kinds);
}

}  // namespace jw
