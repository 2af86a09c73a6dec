/*
 * Wraps one SQLite connection, with a failure flag shared by run and transact. Once a statement
 * fails, run skips those that follow and returns no rows, until transact rolls back, reports the
 * failure and clears the flag.
 */
#include "services/Database.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <utility>

#include "services/wire/Decoding.h"

namespace services {
namespace {

// The game and a server of its own may share one file.
constexpr int kBusyMilliseconds = 3000;

int bind(sqlite3_stmt* statement, int index, const Database::Parameter& parameter) {
    if (const auto* number = std::get_if<std::int64_t>(&parameter))
        return sqlite3_bind_int64(statement, index, *number);
    const auto& text = std::get<std::string>(parameter);
    // SQLITE_STATIC makes no copy, so the text must outlive the statement; run's parameters do,
    // since it finalizes before it returns.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

Database::Row readRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // SQLite gives a null pointer for NULL, which becomes an empty string here.
        row.emplace_back(text ? text : "");
    }
    return row;
}

}  // namespace

int Database::Row::integer(std::size_t column) const {
    return toInteger((*this)[column]).value_or(0);
}

std::unique_ptr<Database> Database::open(const std::string& path, const char* schema, std::string& problem) {
    std::unique_ptr<Database> database(new Database);
    // Bound to the member because SQLite usually yields a handle even when opening fails: the
    // message below is read from it, and the destructor closes it.
    sqlite3*& handle = database->m_handle;
    if (sqlite3_open(path.c_str(), &handle) == SQLITE_OK &&
        sqlite3_busy_timeout(handle, kBusyMilliseconds) == SQLITE_OK &&
        sqlite3_exec(handle, schema, nullptr, nullptr, nullptr) == SQLITE_OK) {
        return database;
    }
    problem = fmt::format("cannot open {}: {}", path, sqlite3_errmsg(handle));
    return nullptr;
}

Database::~Database() {
    sqlite3_close(m_handle);
}

std::vector<Database::Row> Database::run(const char* sql, std::initializer_list<Parameter> parameters) {
    if (m_failed) return {};
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(m_handle, sql, -1, &statement, nullptr);
    int index = 0;
    for (const Parameter& parameter : parameters) {
        if (result == SQLITE_OK) result = bind(statement, ++index, parameter);
    }
    std::vector<Row> rows;
    if (result == SQLITE_OK) {
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(readRow(statement));
    }
    // Anything but SQLITE_DONE is a failure, whether from preparing, binding or stepping. The
    // message is read before the statement is finalized, and rows read so far are dropped so that
    // no partial result gets out.
    if (result != SQLITE_DONE) {
        fmt::print(stderr, "services: the database failed: {}\n", sqlite3_errmsg(m_handle));
        m_failed = true;
        rows.clear();
    }
    sqlite3_finalize(statement);
    return rows;
}

bool Database::transact(const std::function<bool()>& work) {
    // Takes the write lock at the start, so waiting for another process happens here and not
    // halfway through the work.
    run("BEGIN IMMEDIATE");
    if (!m_failed && work()) run("COMMIT");
    // Autocommit is off while a transaction is open, which here means that the work declined, a
    // statement failed or COMMIT did. The call bypasses run, which does nothing after a failure.
    if (!sqlite3_get_autocommit(m_handle)) sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
    // Clearing the flag lets the next transaction start afresh. Work that merely declined still
    // gives true.
    return !std::exchange(m_failed, false);
}

}  // namespace services
