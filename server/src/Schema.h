#pragma once

#include <cstdint>

#include "server/src/Database.h"

namespace jw::server {

// Brings the database up to the newest schema; every step runs once, in order, in one transaction with its
// record in schema_migrations, so a server of this version can start on a database of any older one. Then
// makes sure the game's statistics exist (the weekly one resetting every Monday, 00:00 UTC).
void MigrateSchema(DatabaseConnection& connection, std::int64_t nowMs);

}  // namespace jw::server
