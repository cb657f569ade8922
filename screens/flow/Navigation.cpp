#include "screens/flow/Navigation.h"

namespace jw {

bool FadeToScreen(Engine& engine, const std::string& screen) {
    return engine.fade().FadeToScreen(screen);
}

}  // namespace jw
