#pragma once

#include "tools/dev/Simulation.h"

// Loads every asset and frame that the code, the layouts and the armatures name. Prints each that is missing or
// damaged, and last "M missing".
Problem checkAssets();
