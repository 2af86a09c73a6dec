// The bot's model of the board against the rules: after the same shot, both boards must read alike.

#include "tools/dev/bot/BoardModel.h"

#include "tests/board/BoardTest.h"

using namespace testing;

namespace {

// By colour code, as the board's picture writes them.
constexpr std::string_view kLetters = "_123456RMDAGO";

// The fixture writes a model in the same notation as the real board, so a disagreement shows up as
// two readable drawings.
class Model : public BoardTest {
protected:
    // The model in the words of `Picture`, for what it knows of a bubble.
    static Rows PictureOf(const BoardModel& model) {
        Rows rows(model.rows());
        // Cells are numbered row by row, so `cell / kColumns` is the row, and words join their row
        // from left to right.
        for (int cell = 0; cell < model.rows() * BoardModel::kColumns; ++cell) {
            const BoardModel::Bubble& bubble = model.at(cell);
            std::string word(1, kLetters[bubble.color]);
            if (bubble.secondColor != 0) word += "/" + std::to_string(bubble.secondColor);
            // `layers` counts snow and water as well as ice, so ice is the remainder: 3 layers
            // with 1 of snow and 1 of water give a single "i".
            word.append(bubble.layers - bubble.snow - bubble.water, 'i').append(bubble.slime, 's');
            word.append(bubble.snow, 'n').append(bubble.water, 'w').append(bubble.doll, 'd');
            if (bubble.countdown > 0) word += "t" + std::to_string(bubble.countdown);
            // Colour 0 marks an empty cell, which is written "." whatever else the word has
            // gathered.
            rows[cell / BoardModel::kColumns] += (bubble.color == 0 ? std::string(".") : word) + " ";
        }
        return Tidied(rows);
    }
};

struct Case {
    std::string name;
    Rows board;
    int color;
    Cell cell;
    Rows after;
};

TEST_F(Model, FollowsTheRulesThroughAShot) {
    const Case cases[] = {
        {"water takes a bubble when nothing pops", {"1w 2 3"}, 4, {1, 2}, {"1w 2w 3", ". . 4"}},
        {"a pop keeps the water back", {"1w 2 2"}, 2, {1, 1}, {"1w"}},
        {"a countdown freezes into a diamond that keeps its doll", {"1dt1 2t2 3"}, 4, {1, 2}, {"Dd 2t1 3", ". . 4"}},
        {"water is washed off before snow and ice", {"1w 1ni 1"}, 1, {1, 0}, {"1 1i"}},
        {"knocked-off snow settles beside the group, not on dolls", {"1 1n 1", "3d 2"}, 1, {1, 2}, {". 1", "3d 2n"}},
        {"snow puts out the water that it settles on", {"1 1n 2w"}, 1, {1, 0}, {". 1 2n"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Lay(each.board);
        BoardModel model(*screen);
        // Agreement before the shot is required, or a later difference could stem from reading the
        // board instead of from `shoot`.
        ASSERT_THAT(PictureOf(model), ElementsAreArray(Picture()));

        // The model is not rebuilt after the shot, so its last picture comes from its own rules
        // and not from a second look at the screen.
        model.shoot(BoardModel::indexOf(each.cell), each.color);
        Play(each.color, each.cell);
        // The written rows pin down the real board, and the next check ties the model to it, so a
        // failure tells which of the two went astray.
        EXPECT_BOARD(each.after);
        EXPECT_THAT(PictureOf(model), ElementsAreArray(Picture()));
    }
}

TEST_F(Model, FollowsTheRulesThroughASoapBubble) {
    struct Blast {
        std::string name;
        Rows board;
        Cell cell;
        Rows after;
    };
    // A boost leaves the balls in the cannon as they were: no countdown ticks, no water grows.
    const Blast cases[] = {
        {"a boost ticks no countdown and grows no water", {"1w 2t1 3"}, {0, 2}, {"1w 2t1"}},
        {"it takes one layer", {"1 2i 3"}, {0, 1}, {"1 2 3"}},
        {"what hung from it falls", {"1 . 2 . 3", ". . 4"}, {0, 2}, {"1 . . . 3"}},
        {"its snow settles beside it, and puts out water", {"1 2n 3w"}, {0, 1}, {"1n 2 3n"}},
    };
    for (const Blast& each : cases) {
        SCOPED_TRACE(each.name);
        Lay(each.board);
        BoardModel model(*screen);
        // `blast` takes a list of cells; a single hit is enough to match the one tap below.
        const int hit[] = {BoardModel::indexOf(each.cell)};
        model.blast(hit);

        // The real board gets the same hit through play: the boost has to be on before the tap,
        // and the board must settle after both.
        ASSERT_TRUE(rules->setSniper(true));
        Settle();
        TapAt(OnScreen(each.cell));
        Settle();
        EXPECT_BOARD(each.after);
        EXPECT_THAT(PictureOf(model), ElementsAreArray(Picture()));
    }
}

}  // namespace
