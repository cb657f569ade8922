/*
 * Runs the server's SQL on SQLite and turns its error codes into two exceptions,
 * DatabaseUnavailable and DatabaseError. A call to query() or execute() takes a prepared statement
 * from the connection's cache, binds the parameters, steps through the rows and resets the
 * statement for the next call. A write transaction goes from beginWrite() to commit() or
 * rollback(), and in between the connection holds a mutex shared by the connections of one
 * SqliteDatabase. That object owns the mutex, so it must outlive them.
 */
#include <sqlite3.h>

#include <mutex>
#include <unordered_map>

#include "server/src/Database.h"

namespace jw::server {
namespace {

// Our SQL numbers its parameters $1, $2 ...; SQLite binds ?1, ?2 ... to exactly those indexes.
std::string ToSqliteParameters(std::string_view sql) {
    std::string converted(sql);
    // Only the '$' changes, so the text keeps its length: "name_key = $1" becomes "name_key = ?1",
    // and $12 becomes ?12.
    for (size_t i = 0; i + 1 < converted.size(); ++i)
        if (converted[i] == '$' && converted[i + 1] >= '0' && converted[i + 1] <= '9') converted[i] = '?';
    return converted;
}

bool IsTransient(int code) {
    // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT, 517,
    // gives 517 & 0xff = 5, which is SQLITE_BUSY.
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_IOERR ||
           primary == SQLITE_FULL || primary == SQLITE_CANTOPEN;
}

class SqliteConnection : public DatabaseConnection {
  public:
    SqliteConnection(const std::string& file, int timeoutMs, std::mutex& writeMutex)
        : writeMutex_(writeMutex) {
        int result = sqlite3_open_v2(
            file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (result != SQLITE_OK) {
            // SQLite usually hands out a handle even when the open fails, and it must be closed;
            // the message is copied first because it belongs to that handle.
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw DatabaseUnavailable("cannot open SQLite database: " + message);
        }
        sqlite3_busy_timeout(db_, timeoutMs);
        // The write-ahead log lets readers go on while one writer commits; a synchronous commit survives
        // a power cut, not only a killed process.
        execute("PRAGMA journal_mode=WAL", {});
        execute("PRAGMA synchronous=FULL", {});
        execute("PRAGMA foreign_keys=ON", {});
    }

    ~SqliteConnection() override {
        // sqlite3_close refuses to close a handle that still has unfinalized statements, so these
        // go first.
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    SqlRows query(std::string_view sql, const SqlParams& params) override {
        sqlite3_stmt* statement = prepare(sql);
        bind(statement, params);
        SqlRows rows;
        for (;;) {
            int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) break;
            if (step != SQLITE_ROW) fail(statement, step);
            SqlRow row;
            int count = sqlite3_column_count(statement);
            for (int column = 0; column < count; ++column) {
                if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
                    row.columns.emplace_back(std::nullopt);
                } else {
                    // The text is fetched before its byte count, as the fetch may convert the
                    // value, a number for example, to text; the count keeps zero bytes inside the
                    // text.
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                    row.columns.emplace_back(std::string(text, sqlite3_column_bytes(statement, column)));
                }
            }
            rows.push_back(std::move(row));
        }
        // The statement stays in the cache, and SQLite refuses to bind parameters to one that has
        // been stepped and not reset.
        sqlite3_reset(statement);
        return rows;
    }

    std::int64_t execute(std::string_view sql, const SqlParams& params) override {
        query(sql, params);
        return sqlite3_changes(db_);
    }

    // Writers of one process queue on a mutex, which hands over at once; SQLite's own busy wait, left for
    // writers of other processes, sleeps in steps of up to 100 ms.
    void beginWrite() override {
        writeLock_ = std::unique_lock(writeMutex_);
        try {
            // IMMEDIATE takes SQLite's write lock now instead of at the first write; if that
            // fails, the mutex is given back before the exception leaves.
            execute("BEGIN IMMEDIATE", {});
        } catch (...) {
            writeLock_.unlock();
            throw;
        }
    }
    void commit() override { endWrite("COMMIT"); }
    void rollback() override { endWrite("ROLLBACK"); }
    void lockForMigration() override {}
    bool usable() const override { return db_ != nullptr; }

  private:
    void endWrite(const char* statement) {
        struct Release {
            std::unique_lock<std::mutex>& lock;
            // Runs also when the statement throws; the check lets a rollback() follow a commit()
            // that has already given up the mutex.
            ~Release() {
                if (lock.owns_lock()) lock.unlock();
            }
        } release{writeLock_};
        execute(statement, {});
    }

    sqlite3_stmt* prepare(std::string_view sql) {
        std::string key(sql);
        if (auto found = statements_.find(key); found != statements_.end()) return found->second;
        std::string converted = ToSqliteParameters(sql);
        sqlite3_stmt* statement = nullptr;
        int result = sqlite3_prepare_v2(db_, converted.c_str(), -1, &statement, nullptr);
        if (result != SQLITE_OK) {
            std::string message = sqlite3_errmsg(db_);
            if (IsTransient(result)) throw DatabaseUnavailable("SQLite: " + message);
            throw DatabaseError("SQLite: " + message);
        }
        statements_.emplace(std::move(key), statement);
        return statement;
    }

    void bind(sqlite3_stmt* statement, const SqlParams& params) {
        // A reset keeps the old values, so without this a shorter parameter list would reuse those
        // of an earlier call.
        sqlite3_clear_bindings(statement);
        for (size_t i = 0; i < params.size(); ++i) {
            int index = static_cast<int>(i + 1);
            int result = SQLITE_OK;
            if (auto* number = std::get_if<std::int64_t>(&params[i])) {
                result = sqlite3_bind_int64(statement, index, *number);
            } else if (auto* text = std::get_if<std::string>(&params[i])) {
                result = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                           SQLITE_TRANSIENT);
            } else {
                result = sqlite3_bind_null(statement, index);
            }
            if (result != SQLITE_OK) fail(statement, result);
        }
    }

    [[noreturn]] void fail(sqlite3_stmt* statement, int code) {
        std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        if (IsTransient(code)) throw DatabaseUnavailable("SQLite: " + message);
        throw DatabaseError("SQLite: " + message);
    }

    std::mutex& writeMutex_;
    std::unique_lock<std::mutex> writeLock_;
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

class SqliteDatabase : public Database {
  public:
    SqliteDatabase(std::string file, int timeoutMs) : file_(std::move(file)), timeoutMs_(timeoutMs) {}
    std::unique_ptr<DatabaseConnection> connect() override {
        return std::make_unique<SqliteConnection>(file_, timeoutMs_, writeMutex_);
    }

  private:
    std::mutex writeMutex_;
    std::string file_;
    int timeoutMs_;
};

}  // namespace

std::unique_ptr<Database> OpenSqliteDatabase(const std::string& file, int timeoutMs) {
    return std::make_unique<SqliteDatabase>(file, timeoutMs);
}

}  // namespace jw::server
