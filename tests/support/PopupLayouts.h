#pragma once

#include <string>
#include <vector>

// The file names of the baked layouts that make popups, in order: not the styles, nor the rows that a table sizes.
std::vector<std::string> popupLayouts();
