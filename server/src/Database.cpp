/*
 * Picks a back-end by address, reuses connections between leases and ties each transaction to a
 * scope.
 */
#include "server/src/Database.h"

#include <cstdlib>

namespace jw::server {

std::int64_t SqlRow::integer(size_t column) const {
    const auto& value = columns.at(column);
    // A column holding NULL reads as 0, and so does text that does not start with a number.
    if (!value) return 0;
    return std::strtoll(value->c_str(), nullptr, 10);
}

std::unique_ptr<Database> OpenDatabase(const std::string& address, int timeoutMs) {
    if (address.starts_with("postgresql://") || address.starts_with("postgres://"))
        return OpenPostgresDatabase(address, timeoutMs);
    return OpenSqliteDatabase(address, timeoutMs);
}

ConnectionPool::Lease ConnectionPool::lease() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    // Connecting happens after the lock is released, so a slow connect does not hold up other
    // threads.
    return Lease(*this, database_.connect());
}

void ConnectionPool::giveBack(std::unique_ptr<DatabaseConnection> connection) {
    if (!connection || !connection->usable()) return;
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        connection_.rollback();
    } catch (const std::exception&) {
        // The connection is gone; the database drops the open transaction with it.
    }
}

void Transaction::commit() {
    // done_ is set only after the commit returns, so a commit that throws is still followed by a
    // rollback in the destructor.
    connection_.commit();
    done_ = true;
}

}  // namespace jw::server
