/*
 * Implements the Database interface on libpq. Queries and commands go through run, which binds the
 * parameters as text, gets a prepared statement from a per-connection cache and hands the result
 * to check. On success check just returns; otherwise it frees the result and throws. Transaction
 * control is sent as plain statements along the same path.
 */
#include <libpq-fe.h>

#include <unordered_map>

#include "server/src/Database.h"

namespace jw::server {
namespace {

// Connection failures (class 08), cancelled statements (57014, our time limit), a server shutting down
// (57P0x) and lack of resources (53) pass; anything else is a fault of the statement.
bool IsTransientState(std::string_view state) {
    // 40001 is a serialization failure and 40P01 a deadlock, where running the transaction again
    // can succeed. A unique violation, 23505, matches nothing here and so becomes a DatabaseError.
    return state.starts_with("08") || state.starts_with("53") || state.starts_with("57") ||
           state == "40001" || state == "40P01";
}

class PostgresConnection : public DatabaseConnection {
  public:
    PostgresConnection(const std::string& url, int timeoutMs) {
        connection_ = PQconnectdb(url.c_str());
        if (PQstatus(connection_) != CONNECTION_OK) {
            // The message belongs to the connection object, so it is copied before PQfinish, which
            // is needed even after a failed connect.
            std::string message = PQerrorMessage(connection_);
            PQfinish(connection_);
            connection_ = nullptr;
            throw DatabaseUnavailable("cannot connect to PostgreSQL: " + message);
        }
        // SET takes no bound parameters, hence set_config; false makes the value last for the
        // session instead of one transaction. A number without a unit counts as milliseconds.
        query("SELECT set_config('statement_timeout', $1, false)", {std::to_string(timeoutMs)});
        query("SELECT set_config('client_min_messages', 'warning', false)", {});
    }

    ~PostgresConnection() override { PQfinish(connection_); }

    SqlRows query(std::string_view sql, const SqlParams& params) override {
        PGresult* result = run(sql, params);
        SqlRows rows;
        int count = PQntuples(result);
        int columns = PQnfields(result);
        rows.reserve(count);
        for (int r = 0; r < count; ++r) {
            SqlRow row;
            for (int c = 0; c < columns; ++c) {
                // PQgetvalue returns an empty string for NULL too, so only this test keeps the two
                // apart.
                if (PQgetisnull(result, r, c)) {
                    row.columns.emplace_back(std::nullopt);
                } else {
                    row.columns.emplace_back(
                        std::string(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
                }
            }
            rows.push_back(std::move(row));
        }
        PQclear(result);
        return rows;
    }

    std::int64_t execute(std::string_view sql, const SqlParams& params) override {
        PGresult* result = run(sql, params);
        // PQcmdTuples gives an empty string for commands that count no rows, such as BEGIN, and
        // strtoll reads that as 0.
        std::int64_t changed = std::strtoll(PQcmdTuples(result), nullptr, 10);
        PQclear(result);
        return changed;
    }

    void beginWrite() override { execute("BEGIN", {}); }
    void commit() override { execute("COMMIT", {}); }
    void rollback() override { execute("ROLLBACK", {}); }

    // Needs an open transaction: outside one the lock would end with the statement itself.
    void lockForMigration() override {
        // Held until the migration's transaction ends; any constant shared by all processes will do.
        query("SELECT pg_advisory_xact_lock(7243001)", {});
    }

    bool usable() const override { return connection_ && PQstatus(connection_) == CONNECTION_OK; }

  private:
    // The caller owns the returned result and must PQclear it; on failure check has already freed
    // it.
    PGresult* run(std::string_view sql, const SqlParams& params) {
        if (!usable()) throw DatabaseUnavailable("PostgreSQL connection lost");
        // texts has its full size from the start, so the pointers kept in values stay valid. For
        // {7, "ab", null} values holds "7", "ab" and nullptr, which libpq sends as NULL.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (auto* number = std::get_if<std::int64_t>(&params[i])) {
                texts[i] = std::to_string(*number);
                values[i] = texts[i].c_str();
            } else if (auto* text = std::get_if<std::string>(&params[i])) {
                values[i] = text->c_str();
            }
        }
        const std::string& name = prepared(sql, static_cast<int>(params.size()));
        PGresult* result = PQexecPrepared(connection_, name.c_str(), static_cast<int>(params.size()),
                                          values.data(), nullptr, nullptr, 0);
        check(result);
        return result;
    }

    const std::string& prepared(std::string_view sql, int parameterCount) {
        std::string key(sql);
        if (auto found = names_.find(key); found != names_.end()) return found->second;
        // The constructor's two queries take s0 and s1, and the next new SQL text takes s2. A name
        // is stored only after PQprepare succeeds. Each distinct text adds an entry that stays for
        // the life of the connection, so SQL texts should be few and fixed.
        std::string name = "s" + std::to_string(names_.size());
        PGresult* result = PQprepare(connection_, name.c_str(), key.c_str(), parameterCount, nullptr);
        check(result);
        PQclear(result);
        return names_.emplace(std::move(key), std::move(name)).first->second;
    }

    void check(PGresult* result) {
        ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        // Only the primary message: the detail line may quote the values of a row.
        const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        std::string message = "PostgreSQL: " + std::string(primary ? primary : PQerrorMessage(connection_));
        // Without an SQLSTATE the failure was not reported by the server, as when the connection
        // breaks, and it counts as transient.
        bool transient = !state || IsTransientState(state) || PQstatus(connection_) != CONNECTION_OK;
        PQclear(result);
        if (transient) throw DatabaseUnavailable(message);
        throw DatabaseError(message);
    }

    PGconn* connection_ = nullptr;
    std::unordered_map<std::string, std::string> names_;
};

class PostgresDatabase : public Database {
  public:
    PostgresDatabase(std::string url, int timeoutMs) : url_(std::move(url)), timeoutMs_(timeoutMs) {}
    std::unique_ptr<DatabaseConnection> connect() override {
        return std::make_unique<PostgresConnection>(url_, timeoutMs_);
    }

  private:
    std::string url_;
    int timeoutMs_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgresDatabase(const std::string& url, int timeoutMs) {
    return std::make_unique<PostgresDatabase>(url, timeoutMs);
}

}  // namespace jw::server
