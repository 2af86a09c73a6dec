#pragma once

#include <string_view>

#include "tools/dev/Simulation.h"

// A stretch of the game that is worth measuring.
struct BenchScene {
    // So many levels are won at the launch.
    int progress = 0;
    // Builds the screen, starting from the map.
    std::function<Problem(Simulation&)> open;
    // Plays up to the stretch, and then through it.
    std::function<Problem(Simulation&)> approach;
    std::function<Problem(Simulation&)> play;
};

// "level-N" is that level in mid-play, from its first shot on; "win" is magic time; "map" is a steady scroll over the
// whole map; "tour" opens every level, and the map after each.
std::optional<BenchScene> findBenchScene(std::string_view name);

// Launches the game offline and takes it to the map.
Problem launchToMap(Simulation& game, int progress);
