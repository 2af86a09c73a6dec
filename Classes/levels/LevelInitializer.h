#pragma once

#include <vector>

#include "Classes/foundation/BoostTypes.h"
#include "Classes/levels/LevelEnums.h"

class BoardProtocol;

// The scalar half of a level's definition: its limit, its scoring and its shares of special bubbles.
// RandomLevelInitializer adds the cells.
class LevelInitializer {
public:
    // Scores are set in level units and read back in points, of which there are this many to the unit.
    static constexpr int kPointsPerUnit = 10;

    virtual ~LevelInitializer() = default;

    // Lays the level onto the board. A definition without cells only clears it.
    virtual void SetLevel(BoardProtocol* board);

    // No level grows new rows during play.
    virtual void SetNewRows(int /*count*/, BoardProtocol* /*board*/) {}

    // Blanks every bubble of the board, but for its ice and its shield.
    static void SetArrayToZeros(BoardProtocol* board);

    // The boosts that have a button during the level, in the order of the buttons.
    static std::vector<BoostTypes> GetActiveBoosts(int level);

    // The boosts that are offered before the level starts.
    static std::vector<BoostTypes> GetActivePreBoosts(int level);

    // The number of rows that SetLevel fills.
    int GetInitRows() const { return m_initRows; }

    LevelMachnism GetLevelMachanism() const { return m_levelMachanism; }
    void SetLevelMachanism(LevelMachnism mechanism) { m_levelMachanism = mechanism; }
    int GetMaxMoves() const { return m_maxMoves; }
    void SetMaxMoves(int shots) { m_maxMoves = shots; }
    int GetTime() const { return m_time; }
    void SetTime(int seconds) { m_time = seconds; }

    // Every level is won by freeing its dolls, whichever goal it asks for. The getter is virtual so that a
    // definition can still put the rules' other goals to work.
    virtual LevelGoal GetLevelGoal() const { return LevelGoal::FreeDolls; }
    void SetLevelGoal(LevelGoal /*goal*/) {}

    // The colour code of LevelGoal::ClearColor.
    int GetClearColor() const { return m_clearColor; }
    void SetClearColor(int code) { m_clearColor = code; }

    // The amount that the screens show beside the goal. The level screen sets it.
    int GetLevelGoalAmount() const { return m_levelGoalAmount; }
    void SetLevelGoalAmount(int amount) { m_levelGoalAmount = amount; }

    int GetReachScore() const { return m_reachScore; }
    void SetReachScore(int units) { m_reachScore = units * kPointsPerUnit; }
    int GetStar1Score() const { return m_star1Score; }
    void SetStar1Score(int units) { m_star1Score = units * kPointsPerUnit; }
    int GetStar2Score() const { return m_star2Score; }
    void SetStar2Score(int units) { m_star2Score = units * kPointsPerUnit; }
    int GetStar3Score() const { return m_star3Score; }
    void SetStar3Score(int units) { m_star3Score = units * kPointsPerUnit; }
    int GetScorePerPop() const { return m_scorePerPop; }
    void SetScorePerPop(int units) { m_scorePerPop = units * kPointsPerUnit; }
    int GetScorePerFall() const { return m_scorePerFall; }
    void SetScorePerFall(int units) { m_scorePerFall = units * kPointsPerUnit; }

    // Gravity is switched off for every level, whatever share it asks for. Virtual like GetLevelGoal.
    virtual int GetGravityPercent() const { return 0; }
    void SetGravityPercent(int /*percent*/) {}

    // How many random cells are tried for each special kind, in percent of the filled cells.
    int GetSlimePercent() const { return m_slimePercent; }
    void SetSlimePercent(int percent) { m_slimePercent = percent; }
    int GetSnowPercent() const { return m_snowPercent; }
    void SetSnowPercent(int percent) { m_snowPercent = percent; }
    int GetCandyPercent() const { return m_candyPercent; }
    void SetCandyPercent(int percent) { m_candyPercent = percent; }
    int GetDoublePercent() const { return m_doublePercent; }
    void SetDoublePercent(int percent) { m_doublePercent = percent; }

    // Values that a level records and that have no effect on play.
    struct Remarks {
        bool shouldMoveRowsDown = false;
        bool moveOneRowOnly = false;
        int scoreForExtraMoves = 0;
        int scoreForExtraTimePerSec = 0;
        std::vector<BoostTypes> boosts;
    };

    const Remarks& GetRemarks() const { return m_remarks; }
    void SetShouldMoveRowsDown(bool move) { m_remarks.shouldMoveRowsDown = move; }
    void SetMoveOneRowOnly(bool oneRow) { m_remarks.moveOneRowOnly = oneRow; }
    void SetScoreForExtraMoves(int score) { m_remarks.scoreForExtraMoves = score; }
    void SetScoreForExtraTimePerSec(int score) { m_remarks.scoreForExtraTimePerSec = score; }
    void addBoost(BoostTypes boost) { m_remarks.boosts.push_back(boost); }

protected:
    int m_initRows = 0;

private:
    LevelMachnism m_levelMachanism = LevelMachnism::Shots;
    int m_maxMoves = 0;
    int m_time = 0;
    int m_reachScore = 0;
    int m_clearColor = 0;
    int m_levelGoalAmount = 0;
    int m_star1Score = 0;
    int m_star2Score = 0;
    int m_star3Score = 0;
    int m_slimePercent = 0;
    int m_snowPercent = 0;
    int m_candyPercent = 0;
    int m_doublePercent = 0;
    int m_scorePerPop = 0;
    int m_scorePerFall = 0;
    Remarks m_remarks;
};
