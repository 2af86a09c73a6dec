/*
 * Checks how a LevelsFactory derives the greatest, current and selected level and the last opened
 * world from the player's records. The tests write records through m_player and read the answers
 * from m_factory, which meet in the FBUserDefault singleton. Level numbers start at 1, but record
 * slots at 0.
 */
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/levels/LevelsFactory.h"
#include "tests/support/EngineTest.h"

namespace {

class Progress : public EngineTest {
protected:
    void finish(int first, int last, int stars = 1) {
        for (int level = first; level <= last; ++level) m_player.setLevelStars(level - 1, stars);
    }

    FBUserDefault& m_player = *FBUserDefault::getInstance();
    LevelsFactory m_factory;
};

TEST_F(Progress, CountsTheLevelsFinishedInARow) {
    EXPECT_EQ(m_factory.GetGreatestLevel(), 0);
    EXPECT_EQ(m_factory.GetCurrentLevel(), 1);

    finish(1, 2);
    finish(4, 4);
    EXPECT_EQ(m_factory.GetGreatestLevel(), 2);
    EXPECT_EQ(m_factory.GetCurrentLevel(), 3);

    finish(3, 3, 0);
    EXPECT_EQ(m_factory.GetGreatestLevel(), 4) << "a record of no stars counts too";

    finish(5, 406);
    EXPECT_EQ(m_factory.GetGreatestLevel(), 406);
    EXPECT_EQ(m_factory.GetCurrentLevel(), 407);
    EXPECT_EQ(m_factory.GetSelectedLevel(), nullptr);
}

TEST_F(Progress, AChosenLevelHoldsUntilItIsTakenBack) {
    finish(1, 12);
    // 0 is held as a choice, 500 is cut to 407, and -5 gives the choice up, which leads back to
    // the 12 finished levels plus 1. 205 must come last, because the doll check below reads the
    // level still chosen.
    for (const auto& [chosen, current] : {std::pair{5, 5}, {0, 0}, {500, 407}, {-5, 13}, {205, 205}}) {
        m_factory.SetCurrentLevel(chosen);
        EXPECT_EQ(m_factory.GetCurrentLevel(), current);
    }
    EXPECT_EQ(m_factory.GetSelectedLevel()->GetDollsCount(), 0) << "only level 205 has no doll";
}

TEST_F(Progress, WorldsBeginAtTheirFirstLevels) {
    EXPECT_EQ(LevelsFactory::GetLevelWorld(-3), 1);
    int world = 1;
    for (const int first : {93, 124, 155, 205, 257, 312, 407}) {
        EXPECT_EQ(LevelsFactory::GetLevelWorld(first - 1), world);
        EXPECT_EQ(LevelsFactory::GetLevelWorld(first), ++world);
    }
}

TEST_F(Progress, RepairsTheLastOpenedWorld) {
    struct Case {
        int finished, stored, opened;
    };
    // Records pile up from case to case, so the cases must go by rising number of finished levels.
    // With 92 finished a stored 1 stands, but a stored 2 falls back to 0; a finished level 93
    // raises a stored 0 to 1.
    for (const auto [finished, stored, opened] :
         {Case{0, -1, 0}, {92, 1, 1}, {92, 2, 0}, {93, 0, 1}, {93, 1, 1}, {123, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << finished << " finished, " << stored << " stored");
        finish(1, finished);
        m_player.setLevelScore(FBUserDefault::kWorldSlot, stored);
        EXPECT_EQ(m_factory.GetLastOpenedWorld(), opened);
        // Reading the world also writes the repaired value back.
        EXPECT_EQ(m_player.getLevelScore(FBUserDefault::kWorldSlot), opened);
    }
}

}  // namespace
