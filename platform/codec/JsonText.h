#pragma once

#include <string>
#include <string_view>

namespace jw {

// Pieces of compact JSON written straight into a text, for records too many to build a document of first.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonMember(std::string& out, std::string_view name, int value);
void AppendJsonMember(std::string& out, std::string_view name, std::string_view text);

// Each element written by `appendElement(out, element)`, between brackets and separated by commas.
template <typename List, typename AppendElement>
void AppendJsonArray(std::string& out, const List& list, AppendElement appendElement) {
    out.push_back('[');
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out.push_back(',');
        appendElement(out, list[i]);
    }
    out.push_back(']');
}

}  // namespace jw
