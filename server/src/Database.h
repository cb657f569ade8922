#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace jw::server {

// One bound statement parameter. Values only ever reach the database this way, never inside the SQL text.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlParams = std::vector<SqlValue>;

struct SqlRow {
    std::vector<std::optional<std::string>> columns;

    const std::optional<std::string>& at(size_t column) const { return columns.at(column); }
    std::string text(size_t column) const { return columns.at(column).value_or(""); }
    std::int64_t integer(size_t column) const;
};
using SqlRows = std::vector<SqlRow>;

// The database cannot be reached, is busy beyond the time limit, or is shutting down: worth trying again
// later.
struct DatabaseUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A statement failed for any other reason (a fault of ours, not of the moment).
struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One connection, used by one thread at a time. SQL is written once for both back-ends with $1, $2 ...
// placeholders and the common subset of SQLite and PostgreSQL.
class DatabaseConnection {
  public:
    virtual ~DatabaseConnection() = default;
    virtual SqlRows query(std::string_view sql, const SqlParams& params = {}) = 0;
    // Returns the number of rows changed.
    virtual std::int64_t execute(std::string_view sql, const SqlParams& params = {}) = 0;
    // Starts a transaction that will write: SQLite takes its write lock at once so that two writers never
    // deadlock on upgrading; PostgreSQL starts an ordinary one.
    virtual void beginWrite() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Serializes schema migrations between processes that start together (no-op where one file lock does it).
    virtual void lockForMigration() = 0;
    // False once the connection is known to be broken; the pool then drops it.
    virtual bool usable() const = 0;
};

class Database {
  public:
    virtual ~Database() = default;
    virtual std::unique_ptr<DatabaseConnection> connect() = 0;
};

// SQLite in one file (write-ahead log, synchronous commits); waits up to timeoutMs for a lock.
std::unique_ptr<Database> OpenSqliteDatabase(const std::string& file, int timeoutMs);
// PostgreSQL at a libpq connection URL; statements are cancelled after timeoutMs.
std::unique_ptr<Database> OpenPostgresDatabase(const std::string& url, int timeoutMs);
// Chooses by the address: "postgresql://..." or "postgres://..." is PostgreSQL, anything else a SQLite file.
std::unique_ptr<Database> OpenDatabase(const std::string& address, int timeoutMs);

// Hands out connections to request threads and takes them back; opens new ones as needed.
class ConnectionPool {
  public:
    explicit ConnectionPool(Database& database) : database_(database) {}

    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<DatabaseConnection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { pool_.giveBack(std::move(connection_)); }
        DatabaseConnection& operator*() { return *connection_; }
        DatabaseConnection* operator->() { return connection_.get(); }

      private:
        ConnectionPool& pool_;
        std::unique_ptr<DatabaseConnection> connection_;
    };

    Lease lease();

  private:
    void giveBack(std::unique_ptr<DatabaseConnection> connection);

    Database& database_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<DatabaseConnection>> idle_;
};

// Commits when asked, rolls back when left without a commit (an exception on the way).
class Transaction {
  public:
    explicit Transaction(DatabaseConnection& connection) : connection_(connection) {
        connection_.beginWrite();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

  private:
    DatabaseConnection& connection_;
    bool done_ = false;
};

}  // namespace jw::server
