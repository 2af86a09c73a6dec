/*
 * Turns the regions of the map's drawing into patches in the order of painting: ground, then
 * roads, then standing props from the top of the map downwards. One Composer goes over all regions
 * twice, first to reserve the room of what is placed by hand and then to paint, so a prop
 * scattered in an early region cannot take a place set by hand in a later one. The order of the
 * regions matters as well, because each stretch of road begins where the last one ended and each
 * prop set down where there is room narrows the room for the next.
 */
#include "tools/bake/map/Landscape.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "tools/bake/core/Text.h"
#include "tools/bake/map/Plots.h"

namespace bake {
namespace {

using map_path::Place;

// How far paint may reach beyond a region's span, a road's middle line or a prop's room.
constexpr double kOverhang = 300;
constexpr int kTriesPerProp = 12;
constexpr double kTallestLitter = 30;
// How far from the road's middle line the middle of a prop on its verge is.
constexpr double kVerge = 78;
// The road's line has more points than its paint needs.
constexpr size_t kRoadStride = 2;

// Serves for heights on the map and for the range of scales alike.
struct Span {
    double low = 0;
    double high = 0;
};

// One showing of a part.
struct Prop {
    // Already carries the transform that makeProp worked out, so it can be painted as it stands.
    Element use;
    Place place;
    Plot plot;
    bool flat = false;

    // With a limit of 30, a flat prop 30 high is litter and one 31 high is not. A standing prop
    // never is, however low.
    bool isLitter() const { return flat && plot.top - plot.bottom <= kTallestLitter; }
};

// Call reserve for every region, then paint for every region, then backToFront. It keeps
// references to the drawing and the road, which must outlive it. The private helpers report
// through m_problems, so reserve and paint set that before anything else.
class Composer {
public:
    Composer(const Drawing& drawing, const map_path::Path& road) : m_drawing(drawing), m_road(road), m_plots(road) {}

    // What is placed by hand claims its room before anything is scattered, in whichever region.
    void reserve(const Element& region, Problems& problems) {
        m_problems = &problems;
        for (const Element& item : region.children) {
            if (item.has("clear")) {
                const auto box = numbers(item, "clear", 4);
                // The four numbers are left, bottom, right and top, with y pointing up.
                m_plots.keepOpen({box[0], box[1], box[2], box[3]});
            } else if (item.has("at")) {
                const Prop prop = placedByHand(item);
                // The claim is made without asking whether the plot is free, so props placed by
                // hand may overlap one another and the road. Only a standing one that covers a
                // level's centre is reported.
                m_plots.claim(prop.plot);
                const int level = prop.flat ? 0 : m_plots.levelIn(prop.plot);
                if (level) problems.add(item.line, "this prop stands on level {}", level);
            }
        }
    }

    void paint(const Element& region, Problems& problems) {
        m_problems = &problems;
        const Span span = spanOf(region, "region");
        for (const Element& item : region.children) {
            // The first attribute that matches decides, so an item with both "scatter" and "at" is
            // scattered.
            if (item.has("road-until")) {
                paintRoad(item);
            } else if (item.has("scatter")) {
                scatter(item, item.has("between") ? spanOf(item, "between") : span);
            } else if (item.has("every")) {
                lineRoad(item, span);
            } else if (item.has("at")) {
                // This goes in without a check for room: reserve has already claimed the plot, and
                // addIfFree would find the prop's own claim in its way.
                add(placedByHand(item));
            } else if (!item.tag.empty() && !item.has("clear")) {
                // Plain shapes are drawn in map coordinates with y pointing up. The flip puts a
                // point at height 500 at -500, where a patch's SVG expects it.
                Element upwards{.tag = "g", .attributes = {{"transform", "scale(1 -1)"}}, .children = {item}};
                m_ground.push_back({std::move(upwards), span.low - kOverhang, span.high + kOverhang});
            }
        }
    }

    // The index is raised by one instead of the size being lowered, because the size is unsigned
    // and would wrap around for an empty line.
    bool roadIsPaintedToItsEnd() const { return m_roadPainted + 1 == m_road.line.size(); }

    std::vector<Patch> backToFront() {
        std::vector<Patch> patches = m_ground;
        patches.insert(patches.end(), m_roads.begin(), m_roads.end());
        // A larger y lies further back and is painted first, so a prop at 400 covers one at 900.
        // Equal heights keep the order in which they were added.
        std::ranges::stable_sort(m_standing, std::greater{}, [](const Prop& prop) { return prop.place.y; });
        for (const Prop& prop : m_standing) patches.push_back(toPatch(prop));
        return patches;
    }

private:
    // Always `count` numbers: ones, after a problem.
    std::vector<double> numbers(const Element& element, std::string_view attribute, size_t count) const {
        const auto words = split(element.get(attribute));
        std::vector<double> values;
        for (const std::string& word : words) {
            if (const auto value = toNumber(word)) values.push_back(*value);
        }
        // Both counts are compared because words that are no numbers drop out of the values: "1 x
        // 2 3 4" yields four values but has five words. The ones returned after a problem let
        // callers index the result without a check.
        if (values.size() == count && words.size() == count) return values;
        m_problems->add(element.line, "\"{}\" needs {} numbers", attribute, count);
        return std::vector<double>(count, 1);
    }

    Span spanOf(const Element& element, std::string_view attribute) const {
        const auto values = numbers(element, attribute, 2);
        return {values[0], values[1]};
    }

    // A prop that stands has its room above its origin, one that lies flat about it. A negative scale mirrors it.
    Prop makeProp(const Element& use, Place place, double scale) const {
        const Element* part = use.has("href") ? m_drawing.find(use.get("href").substr(1)) : nullptr;
        if (!part || !part->has("room")) {
            m_problems->add(use.line, "a prop must be the <use> of a part that states its room");
            return {};
        }
        // A room of 40 by 60 at scale -0.5 takes up 20 by 30. Placed at 100, 200, a standing prop
        // reaches from 90 to 110 and from 200 to 230, a flat one from 185 to 215 in height.
        const auto room = numbers(*part, "room", 2);
        const double width = room[0] * std::abs(scale);
        const double height = room[1] * std::abs(scale);
        Prop prop{.use = use, .place = place, .flat = part->has("flat")};
        const double bottom = prop.flat ? place.y - height / 2 : place.y;
        prop.plot = {place.x - width / 2, bottom, place.x + width / 2, bottom + height};
        // Only the horizontal scale keeps its sign, so a negative one mirrors left and right
        // without turning the prop upside down.
        prop.use.attributes["transform"] =
            fmt::format("translate({:.0f} {:.0f}) scale({:.2f} {:.2f})", place.x, -place.y, scale, std::abs(scale));
        return prop;
    }

    Prop placedByHand(const Element& use) const {
        const auto at = numbers(use, "at", 2);
        const double scale = use.has("scale") ? numbers(use, "scale", 1)[0] : 1;
        return makeProp(use, {at[0], at[1]}, scale);
    }

    static Patch toPatch(const Prop& prop) {
        // A plot from 1000 to 1060 gives a patch from 700 to 1360, so paint beyond the room is not
        // cut off at a tile's edge.
        return {prop.use, prop.plot.bottom - kOverhang, prop.plot.top + kOverhang};
    }

    // Flat props keep their place among the other ground items, while standing ones wait for the
    // sorting in backToFront.
    void add(const Prop& prop) {
        if (prop.flat) {
            m_ground.push_back(toPatch(prop));
        } else {
            m_standing.push_back(prop);
        }
    }

    bool addIfFree(const Prop& prop) {
        if (!m_plots.isFree(prop.plot, prop.isLitter())) return false;
        m_plots.claim(prop.plot);
        add(prop);
        return true;
    }

    void scatter(const Element& rule, Span span) {
        std::vector<Element> choices = rule.children;
        // What stays are the elements, each with the same chance, so a part listed twice turns up
        // about twice as often.
        std::erase_if(choices, [](const Element& choice) { return choice.tag.empty(); });
        if (choices.empty()) return m_problems->add(rule.line, "there is nothing to scatter");
        const Span sizes = rule.has("sizes") ? spanOf(rule, "sizes") : Span{1, 1};
        const bool anywhere = rule.has("anywhere");

        // The rule's own text is the seed, and the standard distributions differ between libraries.
        const std::string text = fmt::format("{} {}", span.low, rule.toXml());
        // The start of the span is part of the seed, so the same rule in regions that begin at
        // different heights scatters differently. Any edit to the rule reshuffles its props.
        std::seed_seq seed(text.begin(), text.end());
        std::mt19937 dice(seed);
        // Both ends can be reached, since the largest number the generator gives makes the share
        // exactly 1.
        const auto within = [&](Span range) {
            return std::lerp(range.low, range.high, dice() / double{std::mt19937::max()});
        };

        int wanted = static_cast<int>(numbers(rule, "scatter", 1)[0]);
        // A rule for 5 props gets 60 tries, so a crowded span may end up with fewer. A problem
        // ends the loop, because a faulty choice would otherwise be reported again at each try.
        for (int tries = wanted * kTriesPerProp; tries > 0 && wanted > 0 && !m_problems->any(); --tries) {
            const Element& choice = choices[dice() % choices.size()];
            // Braces evaluate their values from left to right, so x is always drawn before y. As
            // arguments of a function the order would be up to the compiler, and the layout with
            // it.
            const Place place{within({0, map_path::kMapWidth}), within(span)};
            const Prop prop = makeProp(choice, place, within(sizes));
            // Such a prop claims no room either, so later ones may cover it.
            if (anywhere) add(prop);
            if (anywhere || addIfFree(prop)) --wanted;
        }
    }

    // Sets a prop on the verge whenever the road has gone far enough and there is room, on alternating sides.
    void lineRoad(const Element& use, Span span) {
        const double spacing = numbers(use, "every", 1)[0];
        // At the origin, a standing prop's top is its height, so a room 60 high gives 30. Lowering
        // the foot by that much brings the prop's middle level with the verge point.
        const double halfHeight = makeProp(use, {}, 1).plot.top / 2;
        // Starting with a full spacing lets the first point that has room take a prop at once.
        double travelled = spacing;
        double side = kVerge;
        for (size_t i = 1; i < m_road.line.size() && !m_problems->any(); ++i) {
            const Place here = m_road.line[i];
            const Place step{here.x - m_road.line[i - 1].x, here.y - m_road.line[i - 1].y};
            const double length = std::hypot(step.x, step.y);
            travelled += length;
            // The distance also grows outside the span, so a prop may be due as soon as the road
            // enters it. Points that coincide are skipped because the next step divides by the
            // length.
            if (here.y < span.low || here.y > span.high || travelled < spacing || length == 0) continue;
            // The offset is at a right angle to the step. Where the road runs straight up at x =
            // 300, the first prop stands at 300 - 78 = 222 and one on the other side at 378.
            const Place foot{here.x - side * step.y / length, here.y + side * step.x / length - halfHeight};
            // Without room the distance is kept, so the very next point is tried, and on the other
            // side, because the side changes either way.
            if (addIfFree(makeProp(use, foot, 1))) travelled = 0;
            side = -side;
        }
    }

    // Each <path> of the style follows the road, from where the style before it ended.
    void paintRoad(const Element& style) {
        const auto until = numbers(style, "road-until", 2);
        const auto& line = m_road.line;
        const auto distance = [&](Place place) { return std::hypot(place.x - until[0], place.y - until[1]); };
        // The style names a place, and the point of the road nearest to it ends the stretch.
        const size_t last = std::ranges::min_element(line, {}, distance) - line.begin();
        if (last <= m_roadPainted) return m_problems->add(style.line, "the road is already painted up to here");

        // The heights start out crossed, the bottom at the map's top and the top at 0, so that the
        // first point sets both.
        Patch patch{style, map_path::kMapHeight, 0};
        std::string course = "M";
        // Running one stride past the end and clamping makes sure that the last point is included.
        // From 0 to 5 the points are 0, 2, 4 and 5. The next stretch starts at that same point, so
        // no gap opens between them.
        for (size_t i = m_roadPainted; i < last + kRoadStride; i += kRoadStride) {
            const Place place = line[std::min(i, last)];
            course += fmt::format("{:.2f} {:.2f} ", place.x, -place.y);
            patch.bottom = std::min(patch.bottom, place.y - kOverhang);
            patch.top = std::max(patch.top, place.y + kOverhang);
        }
        // Inserting leaves alone a fill or a line join that the style states itself.
        patch.svg.attributes.insert({{"fill", "none"}, {"stroke-linejoin", "round"}});
        patch.svg.forEach([&](Element& stroke) {
            if (stroke.tag == "path") stroke.attributes["d"] = course;
        });
        m_roads.push_back(std::move(patch));
        m_roadPainted = last;
    }

    const Drawing& m_drawing;
    const map_path::Path& m_road;
    Plots m_plots;
    // Those of the file being read.
    Problems* m_problems = nullptr;
    // An index into the road's line.
    size_t m_roadPainted = 0;
    std::vector<Patch> m_ground;
    std::vector<Patch> m_roads;
    std::vector<Prop> m_standing;
};

}  // namespace

std::vector<Patch> composeLandscape(const Drawing& drawing, const map_path::Path& road, Plan& plan) {
    Composer composer(drawing, road);
    // The plan may hold problems from elsewhere, so only a rise in their number counts.
    const size_t problemsBefore = plan.problems().size();
    for (const auto step : {&Composer::reserve, &Composer::paint}) {
        for (const Element& file : drawing.root().children) {
            Problems problems(file.get("file"));
            for (const Element& region : file.children) {
                if (region.has("region")) (composer.*step)(region, problems);
            }
            plan.add(problems);
        }
        // A second pass over faulty regions would report the props placed by hand again. The
        // caller has to compare the number of problems itself, as patches are returned in this
        // case too.
        if (plan.problems().size() > problemsBefore) return composer.backToFront();
    }
    // This concerns the regions together, so it is filed under the folder and not under one
    // drawing.
    Problems problems(plan.assetFolder() / "map");
    if (!composer.roadIsPaintedToItsEnd()) problems.add(0, "no region paints the road up to its end");
    plan.add(problems);
    return composer.backToFront();
}

}  // namespace bake
