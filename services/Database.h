#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace services {

// An SQLite database. Values only ever reach it as bound parameters.
//
// A statement that fails yields no rows and dooms the transaction around it, so the code in between needs no checks.
class Database {
public:
    using Parameter = std::variant<std::int64_t, std::string>;

    // The columns of one row, as text.
    struct Row : std::vector<std::string> {
        int integer(std::size_t column) const;
    };

    // `schema` runs at every opening. Null on failure, with the reason in `problem`.
    static std::unique_ptr<Database> open(const std::string& path, const char* schema, std::string& problem);
    ~Database();

    std::vector<Row> run(const char* sql, std::initializer_list<Parameter> parameters = {});

    // Keeps what `work` did if it answers true and no statement failed. False when the database was at fault.
    bool transact(const std::function<bool()>& work);

private:
    Database() = default;

    sqlite3* m_handle = nullptr;
    bool m_failed = false;
};

}  // namespace services
