#pragma once

#include <string>
#include <vector>

// The file names of all baked layouts, sorted.
std::vector<std::string> layoutFiles();

// Writes "layout_NAME.png" into the folder for every layout, as it stands before the game fills it in.
void drawLayouts(const std::string& folder);
