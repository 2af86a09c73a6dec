/*
 * Keeps accounts and their access tokens as rows of two tables, with Database::run behind every
 * query. An account's id is computed from its name, so enrolling the same name again finds the
 * same row. A token leaves issueToken in clear and is stored as a digest; bearerOf digests what it
 * is given and looks for that row. Lookups answer a failed statement as they answer a missing row,
 * so the caller's transaction has to tell the two apart.
 */
#include "services/Accounts.h"

#include <algorithm>
#include <cctype>

#include "services/Database.h"
#include "services/Secrets.h"
#include "services/wire/Text.h"

namespace services {
namespace {

constexpr std::size_t kMaxNameSize = 64;
constexpr std::size_t kTokenBytes = 24;
constexpr std::size_t kIdHexDigits = 13;
// Enough for each of a person's devices to keep its own login.
constexpr int kTokensPerAccount = 10;

}  // namespace

const char* const Accounts::kSchema = R"(
    CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, name TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, account TEXT NOT NULL, state INTEGER NOT NULL);
)";

std::string Account::firstName() const {
    // A name without a blank is returned whole, because find then gives npos.
    return name.substr(0, name.find(' '));
}

std::string Account::lastName() const {
    // The cap keeps substr from throwing when there is no blank: "Ada" would start at 4, is capped
    // to 3 and gives an empty last name, while "Ada King Lee" gives "King Lee".
    return name.substr(std::min(firstName().size() + 1, name.size()));
}

bool Accounts::isValidName(const std::string& name) {
    // The byte is unsigned because iscntrl is undefined for the negative values that a plain char
    // can have beyond ASCII.
    const auto isControl = [](unsigned char byte) { return std::iscntrl(byte); };
    return !name.empty() && name.size() <= kMaxNameSize && name.front() != ' ' &&
           std::ranges::none_of(name, isControl) && isUtf8(name);
}

Account Accounts::enrol(const std::string& name) {
    // Thirteen hexadecimal digits are 52 bits, so stoull cannot overflow and the id is at most
    // 4503599627370495.
    const Account account{std::to_string(std::stoull(digestOf(name).substr(0, kIdHexDigits), nullptr, 16)), name};
    m_database.run("INSERT OR IGNORE INTO accounts VALUES (?, ?)", {account.id, name});
    return account;
}

std::optional<Account> Accounts::find(const std::string& id) {
    const auto rows = m_database.run("SELECT name FROM accounts WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return Account{id, rows[0][0]};
}

std::vector<Account> Accounts::friendsOf(const std::string& id) {
    std::vector<Account> friends;
    for (const auto& row : m_database.run("SELECT id, name FROM accounts WHERE id <> ? ORDER BY rowid", {id})) {
        friends.push_back({row[0], row[1]});
    }
    return friends;
}

std::string Accounts::issueToken(const std::string& id) {
    std::string token = randomHex(kTokenBytes);
    m_database.run("INSERT INTO tokens VALUES (?, ?, ?)", {digestOf(token), id, static_cast<int>(TokenState::Good)});
    // A new row's id is above those of all rows that exist.
    m_database.run(
        "DELETE FROM tokens WHERE account = ?1 AND rowid NOT IN "
        "(SELECT rowid FROM tokens WHERE account = ?1 ORDER BY rowid DESC LIMIT ?2)",
        {id, kTokensPerAccount});
    return token;
}

void Accounts::dropOldTokens() {
    // Numbers each account's tokens from 1 at the newest; of twelve tokens, those numbered 11 and
    // 12 go.
    m_database.run(
        "DELETE FROM tokens WHERE rowid IN (SELECT rowid FROM "
        "(SELECT rowid, row_number() OVER (PARTITION BY account ORDER BY rowid DESC) AS newness FROM tokens) "
        "WHERE newness > ?)",
        {kTokensPerAccount});
}

Bearer Accounts::bearerOf(const std::string& token) {
    const auto rows = m_database.run(
        "SELECT state, id, name FROM tokens JOIN accounts ON id = account WHERE digest = ?", {digestOf(token)});
    // An unknown token gives the default Bearer, whose state is Invalid and whose account is
    // empty.
    if (rows.empty()) return {};
    return {static_cast<TokenState>(rows[0].integer(0)), {rows[0][1], rows[0][2]}};
}

void Accounts::setTokenState(const std::string& id, TokenState state) {
    // Marks the tokens that exist now; one issued afterwards starts as Good.
    m_database.run("UPDATE tokens SET state = ? WHERE account = ?", {static_cast<int>(state), id});
}

}  // namespace services
