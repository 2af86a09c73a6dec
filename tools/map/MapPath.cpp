/*
 * Turns a text of points, levels and gates into a smooth road with a place for each level. `parse`
 * collects the points in an Outline, draws a spline through them, and then spreads the levels that
 * the text leaves out evenly along the line between those it names. The steps share one rule of
 * indices: point i of the outline is entry i * kStepsPerStretch of the line. `load` only reads a
 * file and passes its text to `parse`.
 */
#include "tools/map/MapPath.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace map_path {
namespace {

// Every stretch between two points of the text becomes this many steps of the line.
constexpr std::size_t kStepsPerStretch = 32;

// `point` is an index into Outline::points, from which the place on the finished line follows.
struct Pin {
    int level;
    std::size_t point;
};

// The text as read: the points that the road passes, and which of them are levels.
struct Outline {
    std::vector<Place> points;
    std::vector<Pin> pins;
    std::vector<Place> gates;
};

double distance(Place a, Place b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool readPoint(std::istream& words, Outline& outline) {
    Place point;
    if (!(words >> point.x >> point.y)) return false;
    // Two equal neighbours would make a chord of length 0, by which `spline` divides. Only
    // neighbours are compared, so the road may come back to an earlier place.
    if (!outline.points.empty() && distance(point, outline.points.back()) == 0) return false;
    outline.points.push_back(point);
    return true;
}

bool readLine(const std::string& line, Outline& outline) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string kind;
    if (!(words >> kind)) return true;
    if (kind == "via") {
        // Skipping the blanks first lets a line end in spaces. A "via" without any points is
        // accepted and adds nothing.
        while (!(words >> std::ws).eof()) {
            if (!readPoint(words, outline)) return false;
        }
        return true;
    }
    int number = 0;
    if (!(words >> number) || !readPoint(words, outline) || !(words >> std::ws).eof()) return false;
    if (kind == "gate") {
        outline.gates.push_back(outline.points.back());
        // The gate is already in the list, so the first must be number 1, the second number 2, and
        // so on. Its place is also a point of the road, as `readPoint` has added it.
        return number == static_cast<int>(outline.gates.size());
    }
    // Levels start at 1 and must rise, but may leave gaps: after level 1 may come level 5, and
    // `spreadLevels` fills in 2 to 4.
    const bool inOrder = outline.pins.empty() ? number == 1 : number > outline.pins.back().level;
    outline.pins.push_back({number, outline.points.size() - 1});
    return kind == "level" && inOrder;
}

// One coordinate of the natural cubic spline through the points, with each stretch as long as its chord.
std::vector<double> spline(const std::vector<Place>& points, double Place::*axis) {
    // Needs at least two points, or `last - 1` below would wrap around. `parse` sees to that by
    // asking for two levels, each of which brings its own point.
    const std::size_t last = points.size() - 1;
    const auto chord = [&](std::size_t i) { return distance(points[i], points[i + 1]); };
    const auto slope = [&](std::size_t i) { return (points[i + 1].*axis - points[i].*axis) / chord(i); };

    // The second derivatives at the points solve a tridiagonal system.
    std::vector<double> bend(last + 1), carry(last + 1);
    // Eliminates from the front; the loop after it substitutes back from the end. `bend` stays 0
    // at both ends, which makes the spline a natural one, and `carry[0]` = 0 lets the first row
    // need no special case.
    for (std::size_t i = 1; i < last; ++i) {
        const double pivot = 2 * (chord(i - 1) + chord(i)) - chord(i - 1) * carry[i - 1];
        carry[i] = chord(i) / pivot;
        bend[i] = (6 * (slope(i) - slope(i - 1)) - chord(i - 1) * bend[i - 1]) / pivot;
    }
    for (std::size_t i = last - 1; i > 0; --i) bend[i] -= carry[i] * bend[i + 1];

    std::vector<double> values;
    for (std::size_t i = 0; i < last; ++i) {
        for (std::size_t step = 0; step < kStepsPerStretch; ++step) {
            const double t = static_cast<double>(step) / kStepsPerStretch;
            const double s = 1 - t;
            // Zero at t = 0 and t = 1, so the curve passes through the points themselves. For the
            // heights of (0, 0), (3, 4), (6, 0) both chords are 5 and the middle bend is 6 * -1.6
            // / 20 = -0.48. Halfway along the first stretch the sag is 0.18, which adds 0.18 * 25
            // / 6 = 0.75 to the straight line's 2.
            const double sag = (s * s * s - s) * bend[i] + (t * t * t - t) * bend[i + 1];
            values.push_back(s * points[i].*axis + t * points[i + 1].*axis + sag * chord(i) * chord(i) / 6);
        }
    }
    // Each stretch leaves out its end, which is the start of the next, so the last point is added
    // here. Three points give 65 values.
    values.push_back(points[last].*axis);
    return values;
}

std::vector<Place> smoothLine(const std::vector<Place>& points) {
    const auto xs = spline(points, &Place::x);
    const auto ys = spline(points, &Place::y);
    std::vector<Place> line;
    for (std::size_t i = 0; i < xs.size(); ++i) line.push_back({xs[i], ys[i]});
    return line;
}

std::vector<Place> spreadLevels(const Outline& outline, const std::vector<Place>& line) {
    // `travelled[i]` is the length of the road from its start to `line[i]`.
    std::vector<double> travelled{0};
    for (std::size_t i = 1; i < line.size(); ++i)
        travelled.push_back(travelled.back() + distance(line[i - 1], line[i]));
    const auto placeAt = [&](double length) {
        // The entry found is greater than `length` and the one before it is not, so the division
        // below is never by zero. `length` must lie short of the road's end, or `after` would be
        // past the last entry; the callers ask only for places between two pins.
        const auto after = static_cast<std::size_t>(std::ranges::upper_bound(travelled, length) - travelled.begin());
        const Place from = line[after - 1];
        const Place to = line[after];
        const double t = (length - travelled[after - 1]) / (travelled[after] - travelled[after - 1]);
        return Place{std::round(std::lerp(from.x, to.x, t)), std::round(std::lerp(from.y, to.y, t))};
    };

    std::vector<Place> levels{outline.points[outline.pins.front().point]};
    for (std::size_t i = 1; i < outline.pins.size(); ++i) {
        const Pin from = outline.pins[i - 1];
        const Pin to = outline.pins[i];
        for (int level = from.level + 1; level < to.level; ++level) {
            // Between pins 1 and 5, levels 2, 3 and 4 get 0.25, 0.5 and 0.75 of the way, measured
            // along the curve. They are rounded to whole units, while a pinned level keeps the
            // exact place from the text.
            const double t = static_cast<double>(level - from.level) / (to.level - from.level);
            levels.push_back(placeAt(
                std::lerp(travelled[from.point * kStepsPerStretch], travelled[to.point * kStepsPerStretch], t)));
        }
        levels.push_back(outline.points[to.point]);
    }
    return levels;
}

Path failure(std::string error) {
    Path path;
    path.error = std::move(error);
    return path;
}

}  // namespace

Path parse(std::string_view text) {
    Outline outline;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!readLine(line, outline)) return failure(fmt::format("line {} is malformed or out of order", number));
    }
    // Checked before the spline and the spreading, which both rely on it.
    if (outline.pins.size() < 2) return failure("a road needs at least two levels");

    Path path;
    path.line = smoothLine(outline.points);
    path.levels = spreadLevels(outline, path.line);
    path.gates = outline.gates;
    return path;
}

Path load(const std::string& file) {
    std::ifstream stream(file);
    if (!stream) return failure("the file cannot be read");
    std::ostringstream text;
    text << stream.rdbuf();
    // An empty file ends up here as an empty text, and fails in `parse` for want of levels.
    return parse(text.str());
}

}  // namespace map_path
