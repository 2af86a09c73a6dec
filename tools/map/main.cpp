// Turns the road of the world map into the game's table of level and gate places.

#include <fmt/core.h>

#include <fstream>

#include "tools/map/MapPath.h"

namespace {

// The game's table holds the top-left corners of buttons that are 80 units across.
constexpr double kButtonRadius = 40;

std::string table(std::string_view name, const std::vector<map_path::Place>& centres) {
    std::string text = fmt::format("constexpr DesignPlace {}[] = {{\n", name);
    for (const auto& centre : centres) {
        text += fmt::format("    {{{:.0f}, {:.0f}}},\n", centre.x - kButtonRadius, centre.y + kButtonRadius);
    }
    return text + "};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: zantovi-map-places PATH.txt TABLE.inc\n");
        return 2;
    }
    const auto path = map_path::load(argv[1]);
    if (!path.error.empty()) {
        fmt::print(stderr, "{}: {}\n", argv[1], path.error);
        return 1;
    }
    std::ofstream out(argv[2]);
    out << "// Made by the build from assets/map/path.txt.\n"
        << table("kLevelPlaces", path.levels) << table("kGatePlaces", path.gates) << std::flush;
    if (!out) fmt::print(stderr, "{}: cannot be written\n", argv[2]);
    return out ? 0 : 1;
}
