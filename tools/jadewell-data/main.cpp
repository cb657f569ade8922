#include <iostream>

#include "platform/Log.h"
#include "tools/jadewell-data/DataTool.h"

int main(int argc, char** argv) {
    // The game's log lines would mix with the JSON on standard output; errors are told on standard error.
    jw::Log::Get().SetEcho(false);
    return jw::RunDataTool(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
