#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "server/src/Database.h"

namespace jw::server {

// The operator's commands on a database (after its migrations): title data, statistics and their
// roll-over, and the weekly tournaments' level lists. Returns the process exit status; answers go to out,
// complaints to err.
int RunAdminCommand(DatabaseConnection& connection, const std::vector<std::string>& arguments,
                    std::int64_t nowMs, std::uint64_t seed, std::ostream& out, std::ostream& err);

}  // namespace jw::server
