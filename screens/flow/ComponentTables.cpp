/*
 * Fills the registry of component kinds, one registration function per screen family, and holds
 * the table of the flow family itself. A new family must also be called from
 * RegisterComponentKinds, or its kinds stay unknown to the registry.
 */
#include "screens/flow/ComponentTables.h"

#include "analytics/JsonLinesAnalytics.h"
#include "screens/flow/AndroidManager.h"
#include "screens/flow/BackKeyPanel.h"
#include "screens/flow/StartupScript.h"

namespace jw {

void RegisterFlowKinds(ComponentKinds& kinds) {
    kinds.Register<StartupScript>("StartupScript")
        .OptionalField("universalAnalytics", &StartupScript::universalAnalytics);
    // A kind with no fields or operations still needs its entry, which ties the name in the data
    // to the class.
    kinds.Register<AndroidManager>("AndroidManager");
    kinds.Register<BackKeyPanel>("BackKeyPanel")
        .Field("closeButton", &BackKeyPanel::closeButton)
        .OptionalField("question", &BackKeyPanel::question);
    kinds.Register<BackKeyButton>("BackKeyButton");
    kinds.Register<ScreenViewAnalytics>("ScreenViewAnalytics");
}

void RegisterComponentKinds(ComponentKinds& kinds) {
    RegisterFlowKinds(kinds);
    RegisterMenuKinds(kinds);
    RegisterGameScreenKinds(kinds);
    RegisterLevelKinds(kinds);
    RegisterTutorialKinds(kinds);
    RegisterARKinds(kinds);
    RegisterAccountKinds(kinds);
    RegisterLeaderboardKinds(kinds);
}

}  // namespace jw
