#pragma once

// For the files of world1/ to world7/ only.

#include <memory>

#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelTable.h"

// Its `Type` is the class of a level.
template <int Number>
struct BuiltInLevel;

template <int Number>
std::unique_ptr<RandomLevelInitializer> CreateBuiltInLevel() {
    return std::make_unique<typename BuiltInLevel<Number>::Type>();
}

// Five digits with leading zeros would be read as octal, so a 1 is put before them and taken off again.
#define LEVEL_NUMBER(digits) (1##digits - 100000)

// Declares the class Velmora_Level_<digits> from the fields of a LevelTable and enters it in the catalogue.
#define LEVEL(digits, ...)                                                                 \
    constexpr LevelTable kLevelTable##digits{.number = LEVEL_NUMBER(digits), __VA_ARGS__}; \
    class Velmora_Level_##digits final : public TableLevel {                               \
    public:                                                                                \
        Velmora_Level_##digits() : TableLevel(kLevelTable##digits) {}                      \
    };                                                                                     \
    template <>                                                                            \
    struct BuiltInLevel<LEVEL_NUMBER(digits)> {                                            \
        using Type = Velmora_Level_##digits;                                               \
    };                                                                                     \
    template std::unique_ptr<RandomLevelInitializer> CreateBuiltInLevel<LEVEL_NUMBER(digits)>()
