#pragma once

#include <string>
#include <vector>

#include "tools/layout-designer/LayoutDesigner.h"

namespace jw {

// The designer's account of its work, per chapter and per level-list page, as Markdown.
std::string DesignReport(const std::vector<DesignedLevel>& levels);

}  // namespace jw
