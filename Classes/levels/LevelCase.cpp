/*
 * Makes built-in levels by number, through a table of creator functions that is filled at compile
 * time.
 */
#include "Classes/levels/LevelCase.h"

#include <array>
#include <utility>

namespace {

template <int... Indices>
constexpr auto listCreators(std::integer_sequence<int, Indices...>) {
    using Creator = std::unique_ptr<RandomLevelInitializer> (*)();
    // Index 0 holds the creator of level 1, hence the level - 1 in GetLevelByIndex, which must
    // check the range first.
    return std::array<Creator, sizeof...(Indices)>{&CreateBuiltInLevel<Indices + 1>...};
}

constexpr auto kCreators = listCreators(std::make_integer_sequence<int, LevelCase::kLevelCount>());

}  // namespace

LevelCase* LevelCase::getInstance() {
    static LevelCase instance;
    return &instance;
}

std::unique_ptr<RandomLevelInitializer> LevelCase::GetLevelByIndex(int level, int /*testGroup*/) const {
    if (level < 1 || level > kLevelCount) return nullptr;
    return kCreators[level - 1]();
}
