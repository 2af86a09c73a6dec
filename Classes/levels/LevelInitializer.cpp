/*
 * Blanks the bubbles of a board and lists the boosts on offer, which depend on the level's number
 * only before play.
 */
#include "Classes/levels/LevelInitializer.h"

#include "Classes/board/Ball.h"
#include "Classes/board/BoardProtocol.h"

namespace {

constexpr int kFirstLevelWithMagicBubbles = 11;
constexpr int kFirstLevelWithRainbowBubbles = 17;

}  // namespace

void LevelInitializer::SetLevel(BoardProtocol* board) {
    SetArrayToZeros(board);
}

void LevelInitializer::SetArrayToZeros(BoardProtocol* board) {
    for (Ball* ball : board->GetAllBubbles()) {
        // Each property is reset by name, so one that is added to Ball stays on the bubble unless
        // it is reset here too.
        ball->SetColor(kColorNone);
        ball->SetSecondaryColor(kColorNone);
        ball->SetIsSlime(false);
        ball->SetIsBomb(false);
        ball->SetSpreadingType(0);
        ball->SetIsSnow(false);
        ball->SetIsCandy(false);
        ball->SetIsHint(false);
    }
}

std::vector<BoostTypes> LevelInitializer::GetActiveBoosts(int /*level*/) {
    return {std::begin(kRowBoosts), std::end(kRowBoosts)};
}

// Level 10 gets none, levels 11 to 16 get the magic bubbles, and from 17 on the rainbow bubbles
// follow them.
std::vector<BoostTypes> LevelInitializer::GetActivePreBoosts(int level) {
    std::vector<BoostTypes> boosts;
    if (level >= kFirstLevelWithMagicBubbles) boosts.push_back(BoostTypes::MagicBubbles);
    if (level >= kFirstLevelWithRainbowBubbles) boosts.push_back(BoostTypes::RainbowBubbles);
    return boosts;
}
