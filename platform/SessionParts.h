#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace jw {

// What the game keeps for one run beside its screens: the look the player chose, where the next screen is
// to take them, who is logged in. Each subsystem owns its own part, a plain struct with its defaults; the
// engine holds one of each, made on first use and dropped with the engine, so that a new engine (a test, a
// fresh headless run) starts from the defaults with nothing to reset.
class SessionParts {
  public:
    template <typename Part>
    Part& Get() {
        std::shared_ptr<void>& slot = parts_[std::type_index(typeid(Part))];
        if (!slot) slot = std::make_shared<Part>();
        return *static_cast<Part*>(slot.get());
    }

  private:
    // shared_ptr<void> keeps each part's own deleter.
    std::unordered_map<std::type_index, std::shared_ptr<void>> parts_;
};

}  // namespace jw
