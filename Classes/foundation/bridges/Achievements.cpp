/*
 * Turns scores, feats, stars and unlocked worlds into achievement numbers and hands them to
 * GooglePlayServices. Several rules build a name from a number and look it up through
 * publishNamed, so the table made from ZANTOVI_ACHIEVEMENTS decides which numbers count. The feats
 * also keep state in m_fireballs and m_drops, which initLevel must clear before a new level.
 */
#include "Classes/foundation/bridges/Achievements.h"

#include <array>

#include "Classes/foundation/bridges/GooglePlayServices.h"
#include "engine/core/Log.h"

using namespace engine;
using enum EAchievementType;

namespace {

// The highest first.
constexpr std::pair<int, EAchievementType> kScoreMarks[] = {
    {6000, REACH_6000}, {4500, REACH_4500}, {3000, REACH_3000}, {1500, REACH_1500}};

// The stars that complete each world. The last world has no such achievement.
constexpr std::array kWorldStars{102, 54, 51, 54, 51, 96};

constexpr int kAllStars = 3;

}  // namespace

// The first few feats of a level each have an achievement, named by the prefix and their number. Repeating the feat one
// and two gaps of turns after the start of a run earns the other two.
struct Achievements::FeatRule {
    const char* prefix;
    // How many turns apart the feats of a run must lie. Turns count down, so the gap is
    // subtracted.
    int gap;
    EAchievementType twiceInRow;
    EAchievementType thriceInRow;
};

const SStringPair<EAchievementType>* CEnumMap::implementation() {
#define ZANTOVI_PAIR(name, value) {#name, name},
    // The empty braces add the end row, whose empty name stops the search in findPair.
    static constexpr SStringPair<EAchievementType> kPairs[] = {ZANTOVI_ACHIEVEMENTS(ZANTOVI_PAIR){}};
#undef ZANTOVI_PAIR
    return kPairs;
}

Achievements* Achievements::getInstance() {
    static auto* instance = new Achievements;
    return instance;
}

void Achievements::publishAchievement(EAchievementType achievement) {
    GooglePlayServices::getInstance()->publishAchievement(achievement);
    log::info("Achievement published: {}", static_cast<int>(achievement));
}

void Achievements::publishIncreamentAchievement(EAchievementType achievement, int steps) {
    GooglePlayServices::getInstance()->publishIncreamentAchievement(achievement, steps);
    log::info("Achievement published: {} {}", static_cast<int>(achievement), steps);
}

void Achievements::publishNamed(std::string_view name) {
    const auto& row = CStringPairHandle<EAchievementType, CEnumMap>::findPair(name);
    // The name is tested and not the value, since the end row's value 0 is also the number of
    // END_TUTORIAL.
    if (!row.name.empty()) publishAchievement(row.value);
}

void Achievements::initLevel() {
    m_fireballs = m_drops = {};
}

void Achievements::publishScore(int score) {
    for (const auto& [mark, achievement] : kScoreMarks) {
        // Returning at the first match publishes one mark: a score of 5000 misses 6000 and earns
        // REACH_4500.
        if (score >= mark) return publishAchievement(achievement);
    }
}

void Achievements::publishFireball(int turn) {
    publishFeat(m_fireballs, {"FIREBALL", 8, COMBOS_IN_ROW, COMBOS_3_IN_ROW}, turn);
}

void Achievements::publishBubbleDrop(int turn) {
    publishFeat(m_drops, {"BUBBLE_DROP", 1, BUBBLE_DROP_IN_ROW, BUBBLE_DROP_3_IN_ROW}, turn);
}

void Achievements::publishFeat(Feat& feat, const FeatRule& rule, int turn) {
    // The count rises first, so the names begin at 1. A fifth feat finds no row and publishes
    // nothing here.
    publishNamed(fmt::format("{}_{}", rule.prefix, ++feat.count));

    if (feat.firstTurn == 0) {
        feat.firstTurn = turn;
    } else if (turn == feat.firstTurn - rule.gap) {
        // With a gap of 8 and a run begun at turn 40, this is turn 32, and the next feat in the
        // run falls on turn 24.
        publishAchievement(rule.twiceInRow);
    } else if (turn == feat.firstTurn - 2 * rule.gap) {
        publishAchievement(rule.thriceInRow);
    } else {
        feat.firstTurn = 0;
    }
}

void Achievements::publishToltalStars(int /*lastCount*/, int stars, int world) {
    if (world < 0 || world >= std::ssize(kWorldStars) || stars != kWorldStars[world]) return;
    publishNamed(fmt::format("WORLD_{}_ALL_STARS", world + 1));
}

void Achievements::publishStarsForLevel(int level, int stars) {
    if (stars == kAllStars) publishNamed(fmt::format("LEVEL_3_STARS_{}", level));
}

void Achievements::publishWorldUnlock(int world) {
    // World 1 gives UNLOCK_EPISODE_2. World 0 gives a name that is not in the table, so it
    // publishes nothing.
    publishNamed(fmt::format("UNLOCK_EPISODE_{}", world + 1));
}
