#include "screens/layout/ComponentKinds.h"

namespace jw::layout_detail {

bool BindStyle(Styles& field, const nlohmann::ordered_json& value, std::string& error) {
    for (Styles style : {Styles::remastered, Styles::classic, Styles::barnyard}) {
        if (value.is_string() && value.get<std::string>() == NameOf(style)) {
            field = style;
            return true;
        }
    }
    error = "needs a style: remastered, classic or barnyard";
    return false;
}

}  // namespace jw::layout_detail
