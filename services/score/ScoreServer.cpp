/*
 * Answers the score endpoints below one path prefix: a GET for the time, and four POSTs whose
 * bodies are JSON, compressed with zlib and then written in base64. handle() unpacks the body and
 * passes it to the method that the endpoint selects, which checks the fields it needs before it
 * asks the ledger. Only updateUser() changes anything, and only for the player whom the token
 * names; the other three read by the ids in the body.
 */
#include "services/score/ScoreServer.h"

#include <algorithm>
#include <map>
#include <set>

#include "services/Accounts.h"
#include "services/score/Ledger.h"
#include "services/wire/Decoding.h"
#include "services/wire/Json.h"

namespace services {
namespace {

constexpr int kMaxHighScores = 20;
constexpr int kMaxStars = 3;

Response malformed() {
    return errorResponse(kBadRequest, "The request is malformed");
}

Response withData(const Json& data) {
    return {kOk, Json::object({{"data", data}}).print()};
}

// For numbers that arrive as JSON strings. A missing field reads as an empty text, which is no
// integer either, so both cases answer nothing.
std::optional<int> integerInText(const Json& value) {
    return toInteger(value.text().value_or(""));
}

// One bad element rejects the whole list, so that a request is never recorded in part. The world
// record at index -1 is let through here.
std::optional<std::vector<LevelResult>> readResults(const Json& list) {
    const auto elements = list.elements();
    if (!elements) return std::nullopt;
    std::vector<LevelResult> results;
    for (const Json& element : *elements) {
        const auto index = element["l"].integer();
        const auto stars = element["t"].integer();
        const auto score = element["c"].integer();
        if (!index || !stars || !score) return std::nullopt;
        if (*index < LevelResult::kWorldIndex || *index > LevelResult::kLastLevelIndex) return std::nullopt;
        // A device sends -1 for what it has not stored.
        if (*stars < -1 || *stars > kMaxStars || *score < -1) return std::nullopt;
        results.push_back({*index, *stars, *score});
    }
    return results;
}

// Each id once, in the order given.
std::optional<std::vector<std::string>> readIds(const Json& list) {
    const auto elements = list.elements();
    if (!elements) return std::nullopt;
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const Json& element : *elements) {
        const auto id = element.text();
        if (!id) return std::nullopt;
        // insert() reports true only for an id not seen before; the vector keeps the order that
        // the set would lose.
        if (seen.insert(*id).second) ids.push_back(*id);
    }
    return ids;
}

}  // namespace

Response ScoreServer::handle(const Request& request) {
    static const std::map<std::string, Response (ScoreServer::*)(const Json&)> kPosts = {
        {"updateUser", &ScoreServer::updateUser},
        {"getListLevelStars", &ScoreServer::getListLevelStars},
        {"getListCurrentLevel", &ScoreServer::getListCurrentLevel},
        {"getListHighScores", &ScoreServer::getListHighScores},
    };
    // Relies on the target being at least as long as the prefix; substr() throws for a shorter
    // one.
    const std::string endpoint = request.target.substr(kPathPrefix.size());
    if (request.method == "GET" && endpoint == "getTime") {
        // Sent as text, because milliseconds since 1970 are too large for the int that Json takes.
        return {kOk, Json::object({{"time", std::to_string(m_clock())}}).print()};
    }
    const auto post = kPosts.find(endpoint);
    if (request.method != "POST" || post == kPosts.end()) return errorResponse(kNotFound, "No such endpoint");

    // A failed base64 decoding goes on as an empty stream, which does not inflate, so both
    // failures end in malformed(). Text that is no JSON still reaches the method, where its fields
    // read as nothing.
    const auto text = inflated(fromBase64(request.body).value_or(""), Request::kMaxBodySize);
    return text ? (this->*post->second)(Json::parse(*text)) : malformed();
}

Response ScoreServer::updateUser(const Json& body) {
    const auto sealedToken = fromBase64(body["token"].text().value_or(""));
    const auto results = readResults(body["scores"]);
    const auto resets = integerInText(body["r"]);
    const auto coinsDifference = integerInText(body["c_diff"]);
    if (!sealedToken || !results || !resets || !coinsDifference) return malformed();

    const Bearer bearer = m_accounts.bearerOf(deciphered(*sealedToken, m_cipherKey).value_or(""));
    if (bearer.state != TokenState::Good) {
        return errorResponse(kUnauthorized, "The token is not valid, or the cipher keys differ");
    }
    const std::string& id = bearer.account.id;
    // Must come before record(), which ignores a player without a row.
    const bool isNew = m_ledger.admit(id);
    // "legal" says that the difference has been applied, and a purchase is granted on it. A device does not settle its
    // coins on the reply that creates the player, and would send them again: so that reply applies no difference, and
    // is legal only when there was none.
    const bool legal = isNew ? *coinsDifference == 0 : m_ledger.changeCoins(id, *coinsDifference);
    // Results are kept even when the coins were refused. The balance is read afterwards, so the
    // reply shows what is now stored.
    m_ledger.record(id, *resets, *results);
    const int coins = m_ledger.find(id).value_or(Player{}).coins;
    return {kOk, Json::object({{"fbid", id}, {"is_new", isNew}, {"legal", legal}, {"coins", coins}}).print()};
}

Response ScoreServer::getListLevelStars(const Json& body) {
    const auto id = body["fbid"].text();
    if (!id) return malformed();
    const auto player = m_ledger.find(*id);
    // A stranger has no balance; a 0 would empty the device's wallet.
    if (!player) return withData(Json::object({{"r", 0}, {"score", Json::array()}}));

    Json levels = Json::array();
    for (const LevelResult& result : m_ledger.resultsOf(*id)) {
        levels.append(Json::object({{"l", result.index}, {"t", result.stars}, {"c", result.score}}));
    }
    return withData(Json::object({{"r", player->resets}, {"coin", player->coins}, {"score", levels}}));
}

Response ScoreServer::getListCurrentLevel(const Json& body) {
    const auto ids = readIds(body["fbid"]);
    if (!ids) return malformed();
    Json rows = Json::array();
    for (const std::string& id : *ids) {
        // An id without a recorded level gets no row at all, rather than a level of 0.
        if (const auto level = m_ledger.highestLevelOf(id))
            rows.append(Json::object({{"fbid", id}, {"level", *level}}));
    }
    return withData(rows);
}

Response ScoreServer::getListHighScores(const Json& body) {
    const auto ids = readIds(body["friends"]);
    const auto index = body["level"].integer();
    const auto from = body["from"].integer();
    const auto to = body["to"].integer();
    if (!ids || !index || !from || !to || *from < 0) return malformed();

    // Highest score first. Equal scores stay in the order of the request, since a multimap inserts
    // behind equal keys.
    std::multimap<int, std::string, std::greater<>> ranking;
    for (const std::string& id : *ids) {
        if (const auto score = m_ledger.scoreOf(id, *index)) ranking.emplace(*score, id);
    }
    Json rows = Json::array();
    int rank = 0;
    for (const auto& [score, id] : ranking) {
        // Shows the ranks from `from` up to but not including `to`, at most 20 of them. With from
        // 5 and to 50, ranks 0 to 4 are skipped, 5 to 24 are listed, and at rank 25 the difference
        // is 20 and the loop ends. A `to` that is not above `from` gives an empty list.
        if (rank >= *to || rank - *from >= kMaxHighScores) break;
        if (rank++ < *from) continue;
        // Looked up only for rows that are shown; an id without an account takes the first name of
        // an empty Account.
        const std::string name = m_accounts.find(id).value_or(Account{}).firstName();
        rows.append(Json::object({{"fbid", id}, {"name", name}, {"score", score}}));
    }
    return withData(rows);
}

}  // namespace services
