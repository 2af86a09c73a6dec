#pragma once

#include "tools/dev/Simulation.h"

// Writes pictures into the folder: every sheet, every layout, a strip of every movement of every armature, and the
// whole map, a screen at a time.
Problem drawGallery(const std::string& folder, const GameOptions& options);
