#pragma once

#include <functional>

// The level that the player plays or is about to play, counted from 1. The level catalogue knows it and gives it a
// source here at launch, for the parts of the game that stand below the catalogue.
namespace current_level {

void SetSource(std::function<int()> source);
// 0, and an error logged, while there is no source.
int Get();

}  // namespace current_level
