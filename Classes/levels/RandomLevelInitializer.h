#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Classes/board/BallColor.h"
#include "Classes/board/Cell.h"
#include "Classes/levels/LevelInitializer.h"

// A whole level definition: the scalars, a pool of colours for the open cells, and the cells that the level gives.
//
// Every object shuffles the six colours anew, so a level keeps its pattern and changes its colours from play to
// play. Colours come in two numberings: an *index* counts from 0, and a *code* (a BallColor) is the index plus 1.
class RandomLevelInitializer : public LevelInitializer {
public:
    // A cell with a number: layers of ice, shots of a countdown, or the type of a water seed.
    struct Mark {
        int value = 0;
        Cell cell;
    };

    struct Avatar {
        std::string frameName;
        Cell cell;
    };

    struct LevelRopeDef {
        int row1 = 0;
        int row2 = 0;
        int column1 = 0;
        int column2 = 0;
    };

    // What the setters have recorded, each list in the order of their calls.
    struct Layout {
        std::map<int, std::vector<Cell>> cells;  // By shuffled colour code.
        std::vector<Mark> ice;
        std::vector<Mark> countdowns;
        std::vector<Mark> dolls;
        std::vector<Mark> seeds;
        std::vector<Cell> hints;
        std::vector<Avatar> avatars;
        std::vector<LevelRopeDef> ropes;
    };

    RandomLevelInitializer();

    // Fills an empty board. The order of the random draws is fixed, so that a seed gives the same board again.
    void SetLevel(BoardProtocol* board) override;

    // Adds a colour index to the pool.
    void addColor(int index);

    // Mind the order: the cell setters take the column before the row. They check nothing.
    void setColorAt(int code, int column, int row);
    void setIceLevelAt(int layers, int column, int row);
    void setTurnBaseAt(int shots, int column, int row);
    void setSpreadingSeed(int type, int column, int row);
    void setAvatarAt(std::string frameName, int column, int row);
    void setHintAt(int column, int row);

    // Both place a doll, never a shield. The value has no effect.
    void setDollbubbleAt(int value, int column, int row);
    void setShielLevelAt(int value, int column, int row) { setDollbubbleAt(value, column, row); }

    // Unlike the cell setters, this takes each row before its column.
    void addRope(int row1, int column1, int row2, int column2);

    int GetDollsCount() const { return static_cast<int>(m_layout.dolls.size()); }
    int GetIceCount() const { return static_cast<int>(m_layout.ice.size()); }

    // The number of cells given with a shuffled colour code.
    int GetColorCount(int code) const;

    // The pool, as shuffled colour indices.
    const std::vector<int>& GetColorsArray() const { return m_colorPool; }

    // What a colour index of the level is in this play. Any index outside 0 to 5 stands for itself.
    int Getpromation(int index) const;

    const Layout& GetLayout() const { return m_layout; }

private:
    // Draws the shuffle.
    void intialmap();

    Layout m_layout;
    std::array<int, kPlainColorCount> m_permutation{};
    std::vector<int> m_colorPool;
};
