/*
 * Defines one level by calling the setters from its constructor: scalars, pool and boosts first,
 * then a colour code for each cell of a fixed grid, with a picture for the avatar cells.
 */
#include "Classes/levels/LevelX10.h"

#include "Classes/levels/LevelTable.h"

namespace {

constexpr int kRows = 8;

// clang-format off
constexpr int kCodes[kRows][LevelTable::kColumns] = {
    {9,  9,  9,  9,  9,  9,  9,  9,  9,  9,  9},
      {2,  0,  5,  0,  2,  0,  2,  0,  1,  0,  5},
    {3,  1,  3,  1,  5,  1,  1,  5,  5,  2,  1},
      {2,  1,  5,  1,  1, 10,  1,  3,  3,  2,  5},
    {5,  3,  2,  2,  5,  5,  2,  1,  2,  1,  5},
      {1,  2, 10,  5,  0,  0,  2, 10,  2,  2,  5},
    {5,  3,  3,  5,  1,  1,  1,  2,  3,  3,  2},
      {5,  5,  3,  0,  0,  0,  0,  3,  1,  1,  1},
};
// clang-format on

}  // namespace

LevelX10::LevelX10() {
    m_initRows = kRows;
    SetScorePerPop(1);
    SetScorePerFall(10);
    SetLevelMachanism(LevelMachnism::Shots);
    SetLevelGoal(LevelGoal::ClearColor);
    SetMaxMoves(17);
    SetShouldMoveRowsDown(false);
    SetClearColor(kColorAvatar);
    SetStar1Score(100);
    SetStar2Score(150);
    SetStar3Score(175);
    // Indices are one less than codes: 0, 4, 2 and 1 stand for the grid's plain codes 1, 5, 3 and
    // 2.
    for (const int index : {0, 4, 2, 1}) addColor(index);
    addBoost(BoostTypes::Fireball);
    addBoost(BoostTypes::Bomb);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < LevelTable::kColumns; ++column) {
            setColorAt(kCodes[row][column], column, row);
            // The frame name needs the colour recorded above, since laying gives it only to a
            // bubble of kColorAvatar.
            if (kCodes[row][column] == kColorAvatar) setAvatarAt("teddy2", column, row);
        }
    }
}
