#pragma once

#include "tools/map/MapPath.h"

namespace bake {

// A box on the map, y pointing up.
struct Plot {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;

    bool overlaps(const Plot& other) const;
    // Zero for a place inside.
    double distanceTo(map_path::Place place) const;
};

// Knows where on the map there is still room for a prop.
class Plots {
public:
    explicit Plots(const map_path::Path& road) : m_road(road) {}

    void claim(const Plot& plot) { m_claimed.push_back(plot); }
    // Only litter may lie there: flowers, ripples, confetti.
    void keepOpen(const Plot& plot) { m_open.push_back(plot); }
    // Whether the plot keeps clear of the road, of the buttons and of all that is claimed or kept open.
    bool isFree(const Plot& plot, bool isLitter) const;
    // The number of a level whose centre lies in the plot, or 0.
    int levelIn(const Plot& plot) const;

private:
    const map_path::Path& m_road;
    std::vector<Plot> m_claimed;
    std::vector<Plot> m_open;
};

}  // namespace bake
