#pragma once

// For the files of world1/ to world7/ only.

#include <memory>

#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelTable.h"

// Five digits with leading zeros would be read as octal, so a 1 is put before them and taken off again.
#define LEVEL_NUMBER(digits) (1##digits - 100000)

// Declares the class Velmora_Level_<digits> from the fields of a LevelTable and enters it in the catalogue.
// The entry is a plain function, so a number used in two files fails the link as a missing one does.
#define LEVEL(digits, ...)                                                                 \
    constexpr LevelTable kLevelTable##digits{.number = LEVEL_NUMBER(digits), __VA_ARGS__}; \
    class Velmora_Level_##digits final : public TableLevel {                               \
    public:                                                                                \
        Velmora_Level_##digits() : TableLevel(kLevelTable##digits) {}                      \
    };                                                                                     \
    template <>                                                                            \
    std::unique_ptr<RandomLevelInitializer> CreateBuiltInLevel<LEVEL_NUMBER(digits)>() {   \
        return std::make_unique<Velmora_Level_##digits>();                                 \
    }                                                                                      \
    static_assert(true)
