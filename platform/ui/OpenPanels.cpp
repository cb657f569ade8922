#include "platform/ui/OpenPanels.h"

#include <algorithm>

namespace jw {

void OpenPanels::Opened(const void* panel, bool question, std::function<void()> close) {
    Closed(panel);
    open_.push_back({panel, question, std::move(close)});
}

void OpenPanels::Closed(const void* panel) {
    std::erase_if(open_, [panel](const Entry& entry) { return entry.panel == panel; });
}

bool OpenPanels::CloseTopmost() {
    if (open_.empty()) return false;
    // The close action may close further panels or open others; it runs on a copy.
    std::function<void()> close = open_.back().close;
    close();
    return true;
}

bool OpenPanels::QuestionOpen() const {
    return std::any_of(open_.begin(), open_.end(), [](const Entry& entry) { return entry.question; });
}

}  // namespace jw
