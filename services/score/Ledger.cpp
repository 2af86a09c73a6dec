/*
 * Keeps players and their level results in SQLite tables, with the rules of change inside the
 * statements themselves, so that a check and its write are one step. A caller has to admit a
 * player first, since coins and results change only for an id that has a row. Whether a
 * conditional change took effect is read from the rows that its RETURNING clause gives back.
 */
#include "services/score/Ledger.h"

#include <limits>

#include "services/Database.h"

namespace services {
namespace {

std::optional<int> firstInteger(const std::vector<Database::Row>& rows) {
    if (rows.empty()) return std::nullopt;
    return rows[0].integer(0);
}

}  // namespace

const char* const Ledger::kSchema = R"(
    CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, coins INTEGER NOT NULL, resets INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS results (player TEXT NOT NULL, level INTEGER NOT NULL, stars INTEGER NOT NULL,
                                        score INTEGER NOT NULL, PRIMARY KEY (player, level));
)";

std::optional<Player> Ledger::find(const std::string& id) {
    const auto rows = m_database.run("SELECT coins, resets FROM players WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return Player{rows[0].integer(0), rows[0].integer(1)};
}

bool Ledger::admit(const std::string& id) {
    return !m_database.run("INSERT OR IGNORE INTO players VALUES (?, 0, 0) RETURNING id", {id}).empty();
}

bool Ledger::changeCoins(const std::string& id, int difference) {
    // SQLite adds in 64 bits, so the sum is exact when it is compared: a balance of 5 and a
    // difference of -6 make -1, no row matches, and the empty answer becomes false. An unknown id
    // ends the same way.
    const auto changed = m_database.run(
        "UPDATE players SET coins = coins + ?1 WHERE id = ?2 AND coins + ?1 BETWEEN 0 AND ?3 RETURNING id",
        {difference, id, std::numeric_limits<int>::max()});
    return !changed.empty();
}

void Ledger::record(const std::string& id, int resets, const std::vector<LevelResult>& results) {
    const auto player = find(id);
    if (!player || resets < player->resets) return;
    if (resets > player->resets) {
        m_database.run("UPDATE players SET resets = ? WHERE id = ?", {resets, id});
        // The old results must go before the new ones are inserted, or a higher score from before
        // the reset would win over a new one.
        m_database.run("DELETE FROM results WHERE player = ?", {id});
    }
    for (const LevelResult& result : results) {
        // The primary key of player and level raises the conflict. Stars follow the score: an
        // equal score with more stars changes nothing.
        m_database.run(
            "INSERT INTO results VALUES (?, ?, ?, ?) "
            "ON CONFLICT DO UPDATE SET stars = excluded.stars, score = excluded.score WHERE excluded.score > score",
            {id, result.index, result.stars, result.score});
    }
}

std::vector<LevelResult> Ledger::resultsOf(const std::string& id) {
    std::vector<LevelResult> results;
    for (const auto& row :
         m_database.run("SELECT level, stars, score FROM results WHERE player = ? ORDER BY level", {id})) {
        results.push_back({row.integer(0), row.integer(1), row.integer(2)});
    }
    return results;
}

std::optional<int> Ledger::highestLevelOf(const std::string& id) {
    // The lower bound leaves out the record at kWorldIndex.
    return firstInteger(m_database.run(
        "SELECT level FROM results WHERE player = ? AND level BETWEEN 0 AND ? ORDER BY level DESC LIMIT 1",
        {id, LevelResult::kLastLevelIndex}));
}

std::optional<int> Ledger::scoreOf(const std::string& id, int index) {
    if (index < 0 || index > LevelResult::kLastLevelIndex) return std::nullopt;
    return firstInteger(m_database.run("SELECT score FROM results WHERE player = ? AND level = ?", {id, index}));
}

}  // namespace services
