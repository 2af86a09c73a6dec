/*
 * Runs the score server and the graph API over one shared database. Opening prepares the folder,
 * the file and the tables, in that order, and then trims old tokens before any request is taken.
 * Each request goes to one of the two servers under the mutex and inside a transaction, and its
 * response status decides whether the changes stay.
 */
#include "services/Backend.h"

#include <fmt/core.h>

#include <cstring>

#include "services/Secrets.h"

namespace services {

std::unique_ptr<Backend> Backend::open(const std::string& folder, std::string cipherKey, Clock clock,
                                       std::string& problem) {
    if (const int error = folder.empty() ? 0 : makePrivateFolder(folder)) {
        problem = fmt::format("cannot make the folder {}: {}", folder, std::strerror(error));
        return nullptr;
    }
    // The tables are made in one transaction: a statement that fails stops the script before
    // COMMIT, and closing the database then undoes the rest.
    const std::string schema =
        std::string("BEGIN IMMEDIATE;") + Accounts::kSchema + Ledger::kSchema + GraphApi::kSchema + "COMMIT;";
    const std::string path = folder.empty() ? ":memory:" : folder + "/services.db";
    // The database would be made as readable as the folder, and holds what is nobody else's business.
    if (const int error = folder.empty() ? 0 : makePrivateFile(path)) {
        problem = fmt::format("cannot open {}: {}", path, std::strerror(error));
        return nullptr;
    }
    auto database = Database::open(path, schema.c_str(), problem);
    if (!database) return nullptr;
    return std::unique_ptr<Backend>(new Backend(std::move(database), std::move(cipherKey), std::move(clock)));
}

// The database is declared before the members that are built on it, so it is made first and
// destroyed last.
Backend::Backend(std::unique_ptr<Database> database, std::string cipherKey, Clock clock)
    : m_database(std::move(database)),
      m_accounts(*m_database),
      m_ledger(*m_database),
      m_scoreServer(m_accounts, m_ledger, std::move(cipherKey), std::move(clock)),
      m_graph(*m_database, m_accounts) {
    m_database->transact([this] {
        m_accounts.dropOldTokens();
        return true;
    });
}

Response Backend::handle(const Request& request) {
    // Checked before the lock, so an oversized request neither waits for others nor opens a
    // transaction.
    if (request.body.size() > Request::kMaxBodySize) return errorResponse(kTooLarge, "The request is too long");
    const std::lock_guard lock(m_mutex);
    Response response;
    const bool stored = m_database->transact([&] {
        const bool isForScores = request.target.starts_with(ScoreServer::kPathPrefix);
        response = isForScores ? m_scoreServer.handle(request) : m_graph.handle(request);
        // Any other status rolls the work back, yet transact still answers true, so the client
        // gets the server's own error response.
        return response.status == kOk;
    });
    // A COMMIT can fail after the response is made, so even a good response is replaced here.
    return stored ? response : errorResponse(kServerFault, "The database failed");
}

void Backend::administer(const std::function<void(Accounts&, Ledger&)>& work) {
    const std::lock_guard lock(m_mutex);
    m_database->transact([&] {
        work(m_accounts, m_ledger);
        return true;
    });
}

}  // namespace services
