/*
 * Records a level's pool and cells without touching a board. The constructor shuffles the plain
 * colours, and both the pool and the given cells pass through that shuffle, so they stay matched.
 */
#include "Classes/levels/RandomLevelInitializer.h"

#include <numeric>
#include <utility>

#include "engine/core/Random.h"

RandomLevelInitializer::RandomLevelInitializer() {
    // Has to come before any colour is added: until then the permutation is all zeros and would
    // turn each plain colour into index 0.
    intialmap();
    SetShouldMoveRowsDown(true);
    SetLevelMachanism(LevelMachnism::NoLimit);
    SetLevelGoal(LevelGoal::PopAll);
    SetScorePerFall(10);
    SetScorePerPop(1);
}

void RandomLevelInitializer::intialmap() {
    std::vector<int> left(kPlainColorCount);
    std::iota(left.begin(), left.end(), 0);
    // A drawn index leaves the list, so none comes twice, and the list runs out just as the array
    // is full.
    for (int& index : m_permutation) {
        const auto drawn = left.begin() + engine::random::below(left.size());
        index = *drawn;
        left.erase(drawn);
    }
}

int RandomLevelInitializer::Getpromation(int index) const {
    return IsPlainColor(index + 1) ? m_permutation[index] : index;
}

int RandomLevelInitializer::GetColorCount(int code) const {
    const auto found = m_layout.cells.find(code);
    return found == m_layout.cells.end() ? 0 : static_cast<int>(found->second.size());
}

void RandomLevelInitializer::addColor(int index) {
    m_colorPool.push_back(Getpromation(index));
}

void RandomLevelInitializer::setColorAt(int code, int column, int row) {
    // Goes from code to index and back. If index 2 is shuffled to 4, code 3 is stored under 5; a
    // code that is not plain comes out unchanged.
    m_layout.cells[Getpromation(code - 1) + 1].push_back({row, column});
}

void RandomLevelInitializer::setIceLevelAt(int layers, int column, int row) {
    m_layout.ice.push_back({layers, {row, column}});
}

void RandomLevelInitializer::setTurnBaseAt(int shots, int column, int row) {
    m_layout.countdowns.push_back({shots, {row, column}});
}

void RandomLevelInitializer::setSpreadingSeed(int type, int column, int row) {
    m_layout.seeds.push_back({type, {row, column}});
}

void RandomLevelInitializer::setAvatarAt(std::string frameName, int column, int row) {
    m_layout.avatars.push_back({std::move(frameName), {row, column}});
}

void RandomLevelInitializer::setHintAt(int column, int row) {
    m_layout.hints.push_back({row, column});
}

void RandomLevelInitializer::setDollbubbleAt(int value, int column, int row) {
    m_layout.dolls.push_back({value, {row, column}});
}

void RandomLevelInitializer::addRope(int row1, int column1, int row2, int column2) {
    // LevelRopeDef holds both rows before both columns, unlike the parameters.
    m_layout.ropes.push_back({row1, row2, column1, column2});
}
