#pragma once

#include <string>
#include <vector>

#include "tools/dev/Simulation.h"

// Measures each scene (see Scenes.h) in a process of its own, and prints a line of JSON for it. With no names it takes
// the usual five. The game is laid out at `size`, and every sync of the store's files takes `slowSyncMilliseconds`
// longer, as on a slow disk. docs/performance.md explains the keys.
Problem bench(std::vector<std::string> sceneNames, engine::Size size, int slowSyncMilliseconds = 0);
