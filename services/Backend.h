#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "services/Accounts.h"
#include "services/Database.h"
#include "services/graph/GraphApi.h"
#include "services/score/Ledger.h"
#include "services/score/ScoreServer.h"

namespace services {

// The score server and the social graph over one database, without a socket. It may be used from any thread.
class Backend {
public:
    // Keeps its data in `folder`, or in memory when that is empty. Null on failure, with the reason in `problem`.
    static std::unique_ptr<Backend> open(const std::string& folder, std::string cipherKey, Clock clock,
                                         std::string& problem);

    // Takes any bytes. A request that is answered with an error has changed nothing.
    Response handle(const Request& request);

    // Direct access to the data, as one transaction, for tests and tools. No request leads here.
    void administer(const std::function<void(Accounts&, Ledger&)>& work);

private:
    Backend(std::unique_ptr<Database> database, std::string cipherKey, Clock clock);

    std::mutex m_mutex;
    std::unique_ptr<Database> m_database;
    Accounts m_accounts;
    Ledger m_ledger;
    ScoreServer m_scoreServer;
    GraphApi m_graph;
};

}  // namespace services
