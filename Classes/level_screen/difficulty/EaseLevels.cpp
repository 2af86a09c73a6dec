/*
 * Keeps three records for each level, the losses, the easing flag and the time of the last play,
 * and uses them to decide whether a new board is recoloured. MakeEasier first lets
 * UpdateEasierLevel set the flag, then reads the result through GetLevelEaseScale and spreads
 * colours from randomly chosen bubbles. Wins and losses rewrite the same records through
 * StoreLevelData, so they steer the next attempt.
 */
#include "Classes/level_screen/difficulty/EaseLevels.h"

#include <fmt/core.h>

#include <algorithm>

#include "Classes/board/Ball.h"
#include "Classes/board/rules/BaseVezazezMode.h"
#include "Classes/foundation/bridges/Analytics.h"
#include "Classes/foundation/bridges/Orvello.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr int kLossesBeforeEasing = 6;
constexpr int kSecondsBeforeEasing = 2 * 60 * 60;
// One bubble in so many hands its colour to its neighbours.
constexpr int kBubblesPerCentre = 30;

std::string LoseCountKey(int level) {
    return fmt::format("lose_count_lvl_{}", level);
}

std::string EaseKey(int level) {
    return fmt::format("ease_lvl_{}", level);
}

std::string LastPlayedKey(int level) {
    return fmt::format("last_played_lvl_{}", level);
}

// Each neighbour of another colour takes the centre's, two times in three.
void SpreadColor(const BoardProtocol& board, const Ball& centre) {
    for (const Cell cell : BaseVezazezMode::GetCloseVezazezIndices(centre.GetRow(), centre.GetCol(), 1)) {
        Ball* neighbour = board.GetBubbleAt(cell);
        // Cells without a bubble and bubbles of no plain colour are left alone, so special bubbles
        // survive the easing.
        if (!neighbour || !IsPlainColor(neighbour->GetColor()) || neighbour->GetColor() == centre.GetColor()) continue;
        if (random::below(3) == 2) continue;
        neighbour->SetColor(centre.GetColor());
        neighbour->updateSprite();
    }
}

}  // namespace

EaseLevels* EaseLevels::getInstance() {
    static EaseLevels instance;
    return &instance;
}

int EaseLevels::GetLoseCount(int level) const {
    return FBUserDefault::getInstance()->getIntegerForKey(LoseCountKey(level));
}

int EaseLevels::GetLevelEaseScale(int level) const {
    const bool armed = FBUserDefault::getInstance()->getIntegerForKey(EaseKey(level)) == 1;
    // With the flag set, 6 losses give 1 and 7 give 0.
    return armed && GetLoseCount(level) % 2 == 0 ? 1 : 0;
}

void EaseLevels::StoreLevelData(int level, int ease, int loseCount, std::int64_t now) {
    FBUserDefault* player = FBUserDefault::getInstance();
    // Every store stamps the time, so the two hours start again with each win, loss or arming.
    player->setDoubleForKey(LastPlayedKey(level), static_cast<double>(now));
    player->setIntegerForKey(EaseKey(level), ease);
    player->setIntegerForKey(LoseCountKey(level), loseCount);
    player->flush();
}

void EaseLevels::UpdateEasierLevel(int level) {
    const auto now = static_cast<double>(clock::nowSeconds());
    // A level with no record falls back to now, which makes the absence 0 and leaves the easing
    // off.
    const double away = now - FBUserDefault::getInstance()->getDoubleForKey(LastPlayedKey(level), now);
    const int losses = GetLoseCount(level);
    if (away >= kSecondsBeforeEasing && losses >= kLossesBeforeEasing && GetLevelEaseScale(level) == 0) {
        StoreLevelData(level, 1, losses, clock::nowSeconds());
    }
}

void EaseLevels::OnWinLevel(int level) {
    StoreLevelData(level, 0, 0, clock::nowSeconds());
}

void EaseLevels::OnLoseLevel(int level, EOnGameEndReason reason) {
    const int losses = GetLoseCount(level) + 1;
    // The scale is worked out while the old count is still stored. Losing an eased attempt at 6
    // losses keeps the flag and makes the count 7; losing at 7, where the scale is 0, clears the
    // flag.
    StoreLevelData(level, GetLevelEaseScale(level), losses, clock::nowSeconds());
    Analytics::getInstance()->trackEvent("levels", fmt::format("play_{}", level), "lose", losses);
    Orvello::getInstance()->ReportLevelLost(level, losses, reason);
}

void EaseLevels::MakeEasier(BoardProtocol* board, int level) {
    // This comes first so that the attempt now starting can already be the eased one.
    UpdateEasierLevel(level);
    if (GetLevelEaseScale(level) == 0) return;

    for (const auto& [row, cells] : board->GetVezazez()) {
        // The first row with nothing in it ends the whole pass, not just that row. A row without
        // cells counts as empty too.
        if (std::ranges::all_of(cells, [](const auto& cell) { return cell.second->IsEmpty(); })) return;
        for (const auto& [col, ball] : cells) {
            // Among 90 plain bubbles about 3 become centres. Colours are read as the loop goes, so
            // a bubble recoloured earlier can become a centre and pass its new colour on.
            if (IsPlainColor(ball->GetColor()) && random::below(kBubblesPerCentre) == 0) SpreadColor(*board, *ball);
        }
    }
}
