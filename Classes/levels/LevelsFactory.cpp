/*
 * Derives the level to play from a chosen number or from the stars stored for finished levels, and
 * the world from a table of last levels. Progress is counted afresh from the store whenever it is
 * needed.
 */
#include "Classes/levels/LevelsFactory.h"

#include <algorithm>
#include <array>

#include "Classes/foundation/shared/ABTests.h"
#include "Classes/foundation/shared/CurrentLevel.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/levels/LevelCase.h"

namespace {

constexpr std::array kLastLevelOfWorld = {92, 123, 154, 204, 256, 311, LevelCase::kLevelCount};

}  // namespace

LevelsFactory* LevelsFactory::getInstance() {
    static LevelsFactory instance;
    return &instance;
}

void LevelsFactory::ServeCurrentLevel() {
    current_level::SetSource([] { return getInstance()->GetCurrentLevel(); });
}

int LevelsFactory::GetLevelWorld(int level) {
    // Counts the worlds that end before the level: none for 92, so world 1, and one for 93, so
    // world 2.
    return 1 + static_cast<int>(std::ranges::count_if(kLastLevelOfWorld, [&](int last) { return last < level; }));
}

int LevelsFactory::GetCurrentLevel() const {
    const int level = m_currentLevel >= 0 ? m_currentLevel : GetGreatestLevel() + 1;
    return std::min(level, LevelCase::kLevelCount + 1);
}

int LevelsFactory::GetGreatestLevel() const {
    const FBUserDefault* player = FBUserDefault::getInstance();
    int finished = 0;
    // Slots count from 0, so slot 0 belongs to level 1. The first slot without stars ends the run,
    // even if later levels have some.
    while (finished <= LevelCase::kLevelCount && player->getLevelStars(finished) != FBUserDefault::kNotStored) {
        ++finished;
    }
    return finished;
}

std::unique_ptr<RandomLevelInitializer> LevelsFactory::GetSelectedLevel() const {
    return LevelCase::getInstance()->GetLevelByIndex(GetCurrentLevel(), ABTests::getInstance()->GetLevelsTestGroup());
}

int LevelsFactory::GetLastOpenedWorld() const {
    FBUserDefault* player = FBUserDefault::getInstance();
    player->flush();
    const int stored = player->getLevelScore(FBUserDefault::kWorldSlot);
    const int reached = GetLevelWorld(GetGreatestLevel()) - 1;
    // With 93 levels finished, `reached` is 1: a stored 1 or 2 stands, and anything else is
    // overwritten with 1.
    if (stored == reached || stored == reached + 1) return stored;

    player->setLevelScore(FBUserDefault::kWorldSlot, reached);
    player->flush();
    return reached;
}
