#pragma once

#include <optional>
#include <string>
#include <vector>

namespace services {

class Database;

struct LevelResult {
    // The record of this index holds the last unlocked world as its score. It is no level that friends could see.
    static constexpr int kWorldIndex = -1;
    // The game has 406 levels, counted from 0.
    static constexpr int kLastLevelIndex = 405;

    int index = 0;
    int stars = 0;
    int score = 0;

    bool operator==(const LevelResult&) const = default;
};

struct Player {
    int coins = 0;
    // How often the player has started over.
    int resets = 0;
};

// What the score server keeps of each player, and the rules by which it changes.
class Ledger {
public:
    static const char* const kSchema;

    explicit Ledger(Database& database) : m_database(database) {}

    std::optional<Player> find(const std::string& id);
    // Starts a player at no coins. False when there already is one.
    bool admit(const std::string& id);

    // Changes nothing and answers false when the balance would fall below zero or overflow.
    bool changeCoins(const std::string& id, int difference);

    // Keeps the better score of each level. A higher count of resets first drops every level; results of a lower count
    // are from before a reset, and are ignored.
    void record(const std::string& id, int resets, const std::vector<LevelResult>& results);

    std::vector<LevelResult> resultsOf(const std::string& id);
    // Of the levels that the game has.
    std::optional<int> highestLevelOf(const std::string& id);
    // Of a level that the game has, too.
    std::optional<int> scoreOf(const std::string& id, int index);

private:
    Database& m_database;
};

}  // namespace services
