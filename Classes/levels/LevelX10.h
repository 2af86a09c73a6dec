#pragma once

#include "Classes/levels/RandomLevelInitializer.h"

// An example of a level written with the setters, which can do what a table cannot: it holds avatar bubbles.
// It is not in the catalogue.
class LevelX10 final : public RandomLevelInitializer {
public:
    LevelX10();
};
