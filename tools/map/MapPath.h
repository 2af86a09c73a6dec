#pragma once

#include <string>
#include <string_view>
#include <vector>

// The road across the world map, as assets/map/path.txt describes it. All places are in map units, y pointing up.
namespace map_path {

inline constexpr double kMapWidth = 768;
inline constexpr double kMapHeight = 32400;

struct Place {
    double x = 0;
    double y = 0;
};

struct Path {
    // The middle line of the road from the first point to the last, in steps of a few units.
    std::vector<Place> line;
    // The centres of the level buttons, level 1 first.
    std::vector<Place> levels;
    // The centres of the gates, that of world 1 first.
    std::vector<Place> gates;
    // What is wrong with the text; when this is not empty, the rest is.
    std::string error;
};

Path parse(std::string_view text);
Path load(const std::string& file);

}  // namespace map_path
