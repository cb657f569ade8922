#include <cstddef>
#include <cstdint>
#include <string_view>

#include "localization/CultureUppercase.h"
#include "localization/Localization.h"
#include "platform/Log.h"

// Any text read as a string file: no crash or hang, no key holds the separator, and no comment survives into
// a key or a text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    jw::Log::Get().SetEcho(false);
    jw::Log::Get().Clear();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : jw::Localization::ParseStringFile(text)) {
        if (key.find('=') != std::string::npos) __builtin_trap();
        if (key.find("//") != std::string::npos || value.find("//") != std::string::npos) __builtin_trap();
        jw::UppercaseForCulture(value, "tr-TR");
    }
    return 0;
}
