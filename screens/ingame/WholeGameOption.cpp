#include "screens/ingame/WholeGameOption.h"

#include <algorithm>
#include <string>

#include "localization/Localization.h"
#include "platform/DataArrival.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace jw {

namespace {

// The share kept, in whole percent: 100 only once every file is kept.
int PercentKept(const WholeGameKeeping& kept) {
    if (kept.allBytes <= 0) return 0;
    return std::clamp(static_cast<int>(100 * kept.keptBytes / kept.allBytes), 0, 99);
}

}  // namespace

void WholeGameOption::OnEnable() {
    ShowState();
}

void WholeGameOption::Pressed() {
    KeepWholeGame(!WholeGameKept().on);
    ShowState();
}

void WholeGameOption::ShowState() {
    const WholeGameKeeping kept = WholeGameKept();
    const bool arriving = kept.on && !kept.complete();
    if (State) {
        std::string text;
        if (!arriving) {
            text = Localization::getLocalizedString(engine(), kept.on ? "optOn" : "optOff");
        } else {
            text = Localization::getLocalizedString(engine(), "optKeepProgress");
            if (size_t at = text.find("{0}"); at != std::string::npos)
                text.replace(at, 3, std::to_string(PercentKept(kept)));
        }
        State->text = text;
    }
    // The share moves while the option is in view and the files arrive.
    if (arriving && !watching_ && gameObject().activeInHierarchy()) {
        watching_ = true;
        Invoke(kProgressSeconds, [this] {
            watching_ = false;
            ShowState();
        });
    }
}

}  // namespace jw
