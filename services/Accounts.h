#pragma once

#include <optional>
#include <string>
#include <vector>

namespace services {

class Database;

struct Account {
    std::string id;
    std::string name;

    std::string firstName() const;
    std::string lastName() const;
};

// The values of the bad states are the "error_subcode" that the graph API reports for them.
enum class TokenState { Good = 0, AppRemoved = 458, Expired = 463, Invalid = 467 };

struct Bearer {
    TokenState state = TokenState::Invalid;
    Account account;
};

// The people that both servers know, and their access tokens. There are no passwords: a name is an account.
class Accounts {
public:
    static const char* const kSchema;

    explicit Accounts(Database& database) : m_database(database) {}

    // From 1 to 64 bytes of well-formed UTF-8, without control characters or a leading blank. The replies carry the
    // name as JSON, which holds no other text.
    static bool isValidName(const std::string& name);

    // Makes the account unless it exists. The id follows from the name alone, so one person is the same player on
    // every installation, and two people never share the progress that a device keeps under an id.
    Account enrol(const std::string& name);
    std::optional<Account> find(const std::string& id);
    // Everybody else, in the order of enrolment.
    std::vector<Account> friendsOf(const std::string& id);

    // A new token. Only a digest of each is stored, and only the newest ten of an account are kept: older ones are no
    // longer good.
    std::string issueToken(const std::string& id);
    // Drops the tokens beyond the newest ten of each account, which earlier versions kept.
    void dropOldTokens();
    Bearer bearerOf(const std::string& token);
    void setTokenState(const std::string& id, TokenState state);

private:
    Database& m_database;
};

}  // namespace services
