#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace jw {

// The jadewell-data command line: `scores decode FILE`, `scores encode FILE` (JSON on standard input) and
// `savedgame show FILE`. Returns the exit status: 0 done, 1 bad usage, bad input or a failed write.
int RunDataTool(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace jw
