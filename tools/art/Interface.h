#pragma once

#include "tools/art/Painter.h"
#include "tools/art/Resource.h"

#include <functional>
#include <string>

namespace jw::art {

// The colours and letters of one look's interface.
struct Theme {
    std::string name;  // the folder: "Classic" or "Barnyard"
    Color button, buttonRim, glyph;
    Color panel, panelRim, paper, ink, accent;
    std::string font;
};

Theme ClassicTheme();
Theme BarnyardTheme();

// A picture "Interface/<look>/<name>" of w x h units, drawn by draw.
Resource InterfacePicture(const std::string& look, const std::string& name, int w, int h,
                          const std::string& note, std::function<void(cairo_t*)> draw);
// The picture stretched by nine slices, its corners border units wide.
Resource Sliced(Resource picture, int border);

// A framed panel filling w x h: the look's border around a paper middle.
void DrawPanel(cairo_t* cr, double w, double h, const Theme& theme);

// Buttons, nine-slice panels, stars, digits, page indicators, display-mode and level buttons of both looks.
ResourceList InterfaceResources();
// The whole interface set of one look, "Interface/<theme.name>/...": a look of its own replaces some of its
// pictures by path.
ResourceList ThemeResources(const Theme& theme);

// The particle sprites of the tile effects, the sleep effect and the Christmas colours.
ResourceList ParticleResources();

}  // namespace jw::art
