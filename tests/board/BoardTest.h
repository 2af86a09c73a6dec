#pragma once

#include <initializer_list>

#include "Classes/board/BoardGeometry.h"
#include "Classes/foundation/economy/Boost.h"
#include "Classes/levels/RandomLevelInitializer.h"
#include "tests/board/RecordingScreen.h"
#include "tests/support/GameTest.h"

// A board as text: one line for each row, one word for each cell from column 0.
//
//   first letter   1-6 a colour, R rock, M multicolour, D diamond, A avatar, G gift, O black hole,
//                  . no cell, _ an empty cell
//   then any of    /N second colour, i a layer of ice, h a shield, s slime, n snow, w water, c candy, b mine, d doll,
//                  tN a countdown of N
using Rows = std::vector<std::string>;
using Texts = std::vector<std::string>;

// Plays the arcade rules on such boards. Unless a test says otherwise the level has 20 shots and cannot be won, a pop
// scores 10 and a fall 100, and there is one boost of each kind.
class BoardTest : public GameTest {
protected:
    struct Level : RandomLevelInitializer {
        LevelGoal GetLevelGoal() const override { return goal; }
        LevelGoal goal{-1};
    };

    BoardTest();

    // Starts afresh on a new screen.
    void Lay(const Rows& rows);
    void Lay(LevelInitializer& definition);
    void Tie(Cell from, Cell to) { screen->GetRopeManager()->addRope(At(from), At(to)); }

    // The board now. Empty cells show as missing ones, and trailing ones are left out.
    Rows Picture() const;
    // The same text, tidied for comparison with Picture.
    static Rows Tidied(const Rows& rows);
    Ball* At(Cell cell) const { return screen->GetBubbleAt(cell); }
    engine::Point OnScreen(Cell cell) const;

    ShotPath Trace(double angle) const;
    // The angle nearest to upright at which a shot lands in the cell.
    float AngleTo(Cell cell) const;
    void TouchAt(engine::Point place);
    // Each of these aims by touch and releases, without letting any time pass.
    void Fire(float angle);
    void Fire(int color, Cell cell);
    void TapAt(engine::Point place);
    // Fires, and waits for the end of the turn.
    void Play(int color, Cell cell);
    // Waits until the player can shoot or the level has ended.
    void Settle();
    // Waits for the cannon too.
    void Arm(bool (ArcadeVezazezMode::*boost)(bool));

    // The screen's events that start with the text.
    Texts Events(std::string_view start) const;
    // The floating scores on the screen.
    Texts Labels() const;
    int DollsLeft() const { return screen->GetDollsBubbleManager()->getAllDolls(); }

    Level level;
    std::map<BoostTypes, Boost> stock;
    engine::Ref<RecordingScreen> screen;
    ArcadeVezazezMode* rules = nullptr;

private:
    void NewScreen(LevelInitializer& definition);
    void Start();
    void Fill(Ball& ball, std::string_view word);
    std::string Describe(const Ball* ball) const;
};

#define EXPECT_BOARD(...) EXPECT_EQ(Picture(), Tidied(Rows{__VA_ARGS__}))
