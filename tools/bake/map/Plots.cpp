/*
 * Decides whether a prop's box has room on the map, by holding it against the boxes claimed or
 * kept open so far and against the points of the road, its levels and its gates.
 */
#include "tools/bake/map/Plots.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

// How near a prop may come to the road's middle line, and to the centre of a button.
constexpr double kRoadClearance = 37;
constexpr double kButtonClearance = 44;

bool comesNear(const Plot& plot, const std::vector<map_path::Place>& places, double clearance) {
    return std::ranges::any_of(places, [&](map_path::Place place) {
        // Comparing heights first spares most of a long road the costlier distance. It loses
        // nothing, since a place outside that band is at least the clearance away.
        return place.y > plot.bottom - clearance && place.y < plot.top + clearance &&
               plot.distanceTo(place) < clearance;
    });
}

}  // namespace

// Boxes that merely share an edge do not overlap, so props may stand side by side.
bool Plot::overlaps(const Plot& other) const {
    return bottom < other.top && other.bottom < top && left < other.right && other.left < right;
}

double Plot::distanceTo(map_path::Place place) const {
    // Clamping finds the nearest point of the box: from 13, 14 to a box from 0 to 10 both ways it
    // is 10, 10, at distance 5.
    return std::hypot(place.x - std::clamp(place.x, left, right), place.y - std::clamp(place.y, bottom, top));
}

bool Plots::isFree(const Plot& plot, bool isLitter) const {
    const auto isInTheWay = [&](const Plot& other) { return other.overlaps(plot); };
    if (std::ranges::any_of(m_claimed, isInTheWay)) return false;
    if (!isLitter && std::ranges::any_of(m_open, isInTheWay)) return false;
    return !comesNear(plot, m_road.levels, kButtonClearance) && !comesNear(plot, m_road.gates, kButtonClearance) &&
           !comesNear(plot, m_road.line, kRoadClearance);
}

int Plots::levelIn(const Plot& plot) const {
    const auto found =
        std::ranges::find(m_road.levels, 0, [&](map_path::Place place) { return plot.distanceTo(place); });
    return found == m_road.levels.end() ? 0 : static_cast<int>(found - m_road.levels.begin()) + 1;
}

}  // namespace bake
