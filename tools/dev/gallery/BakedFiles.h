#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names of the baked files with that ending, sorted.
std::vector<std::string> bakedFiles(std::string_view ending);

// Sheets and particle files share their ending.
std::vector<std::string> sheetFiles();

// Registers the built-in armatures and those from files, loads their sheets, and answers their keys.
std::vector<std::string> loadAllArmatures();
