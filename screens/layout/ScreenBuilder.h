#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "screens/layout/ComponentKinds.h"
#include "screens/looks/LookTable.h"

namespace jw {

// What one build of a screen made and missed, for the log and for the tests that build every screen.
struct ScreenReport {
    struct PlacedComponent {
        std::string kind;
        std::string object;  // the object's path
        std::vector<std::string> unboundFields;
    };
    std::vector<PlacedComponent> components;
    // Every picture the screen names: its widgets' and the picture fields of its components.
    std::vector<std::string> pictures;
    std::vector<std::string> problems;
};

// Builds screens from their layout trees: makes the objects with their widgets, places the components,
// binds the components' fields to the named objects and the buttons to the components' operations. It is
// the only code of the game that makes interface objects.
class ScreenBuilder {
  public:
    explicit ScreenBuilder(const ComponentKinds& kinds) : kinds_(kinds) {}

    // Builds "Screens/<layout>.json" as `look` shows it, at the top of the current screen (or under
    // `parent`, for a template placed at run time). Every problem is also written to the debug log; the
    // screen is built as far as it can be.
    ScreenReport Build(Engine& engine, const std::string& layout, const Look& look,
                       GameObject* parent = nullptr) const;

  private:
    const ComponentKinds& kinds_;
};

}  // namespace jw
