#pragma once

#include <iosfwd>

#include "tools/dev/Simulation.h"

// Launches a prepared game and plays the script on it. It stops at the first line that fails or, unless `keepGoing`,
// during which the game logs an error, and names that line.
Problem playScript(Simulation& game, std::istream& script, bool keepGoing);
