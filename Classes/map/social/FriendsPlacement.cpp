#include "Classes/map/social/FriendsPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

using namespace engine;

namespace friends_placement {
namespace {

// Between the pictures and a button or a piece of scenery.
constexpr float kGap = 3;
// Keeps pictures that end exactly on the edge of a button's room from counting as inside it.
constexpr float kClearance = 0.5f;
// The pictures stay at most this share of the way from their own button to the nearest other one.
constexpr float kPlainlyNearer = 0.8f;
// Of two places, the one whose nearest other button is this many button widths further away is the plainer.
constexpr float kPlainlyFurther = 0.25f;
// The places straight across the road come first; then those turned round the button by this many degrees more at
// each try, on both sides, up to a quarter turn, which points along the road.
constexpr float kTurnStep = 15;
constexpr float kMostTurn = 90;
// Where scenery is in the way, the pictures may go on out past it, by this share of the button's width at a time and
// up to this many widths further than the nearest place.
constexpr float kStepOut = 1.f / 8;
constexpr float kFurthestOut = 2;
// A direction this close to upright or level has no reach across the other way.
constexpr float kNearlyZero = 1e-3f;

// What a place puts the pictures behind: nothing, only where the avatar may come to stand, or scenery that is there.
enum class Cover { None, Later, Now };

// A place that keeps the pictures on the screen, off the other buttons and plainly nearer their own.
struct Place {
    Point centre;
    Cover cover = Cover::None;
    // From the pictures to the nearest button of another level.
    float nearestOther = 0;
};

// What one placement works with.
struct Search {
    const Surroundings& around;
    Size size;
    // Where the pictures hung before they were placed, from the centre of their button.
    Point before;
    // Whether a place behind scenery may slide aside out of it. Tried only once no place is clear without.
    bool slideAside = false;
};

// How far the pictures reach out of their box as they pulse.
float PulseReach(Size pictures) {
    return std::max(pictures.width, pictures.height) * (kPulse - 1) / 2;
}

// The room that a box keeps clear of the pictures: a gap, and what the pictures grow by as they pulse.
Rect RoomAround(const Rect& box, Size pictures) {
    const float room = kGap + PulseReach(pictures);
    return {box.x - room, box.y - room, box.width + 2 * room, box.height + 2 * room};
}

Rect BoxAt(const Search& search, Point centre) {
    return {centre - search.size.centre(), search.size};
}

bool StaysOnScreen(const Search& search, const Rect& box) {
    const float pulse = PulseReach(search.size);
    return box.x >= pulse && box.right() <= search.around.screenWidth - pulse;
}

Cover CoverAt(const Search& search, const Rect& box) {
    const auto meets = [&](const std::vector<Rect>& things) {
        return std::ranges::any_of(things, [&](const Rect& thing) { return Meets(box, thing); });
    };
    if (meets(search.around.scenery)) return Cover::Now;
    return meets(search.around.later) ? Cover::Later : Cover::None;
}

// Nothing where the pictures would leave the screen, meet a button or be no plainer near their own.
std::optional<Place> Judge(const Search& search, Point centre) {
    const Rect box = BoxAt(search, centre);
    if (!StaysOnScreen(search, box) || RoomAround(search.around.own, search.size).intersects(box)) return std::nullopt;
    const float ownDistance = centre.distanceTo(search.around.own.centre());
    Place place{centre, CoverAt(search, box), std::numeric_limits<float>::infinity()};
    for (const Rect& other : search.around.buttons) {
        const float distance = centre.distanceTo(other.centre());
        const bool inTheWay = RoomAround(other, search.size).intersects(box);
        if (inTheWay || distance * kPlainlyNearer <= ownDistance) return std::nullopt;
        place.nearestOther = std::min(place.nearestOther, distance);
    }
    return place;
}

// How far the centre of the pictures must go that way from the centre of their button to leave the button's room.
float ReachOut(const Search& search, Point direction) {
    const Rect room = RoomAround(search.around.own, search.size);
    const Point half = search.size.centre();
    float reach = std::numeric_limits<float>::infinity();
    if (std::abs(direction.x) > kNearlyZero) reach = (room.width / 2 + half.x) / std::abs(direction.x);
    if (std::abs(direction.y) > kNearlyZero)
        reach = std::min(reach, (room.height / 2 + half.y) / std::abs(direction.y));
    return reach + kClearance;
}

// The centres that take the pictures just out of the room around a thing: to its left, right, below and above it.
std::array<Point, 4> OutOf(const Search& search, const Rect& thing, Point centre) {
    const Rect room = RoomAround(thing, search.size);
    const Point half = search.size.centre() + Point(kClearance, kClearance);
    return {Point(room.x - half.x, centre.y), Point(room.right() + half.x, centre.y), Point(centre.x, room.y - half.y),
            Point(centre.x, room.top() + half.y)};
}

// The place slid the shortest way out from behind a thing that it meets to where it is less covered, if that is a
// place; of those, the least covered.
std::optional<Place> SlidClear(const Search& search, const Place& place) {
    const Rect box = BoxAt(search, place.centre);
    std::optional<Place> best;
    const auto better = [&](const Place& slid) {
        if (slid.cover != best->cover) return slid.cover < best->cover;
        return slid.centre.distanceTo(place.centre) < best->centre.distanceTo(place.centre);
    };
    for (const auto* things : {&search.around.scenery, &search.around.later}) {
        for (const Rect& thing : *things) {
            if (!Meets(box, thing)) continue;
            for (const Point centre : OutOf(search, thing, place.centre)) {
                const auto slid = Judge(search, centre);
                if (slid && slid->cover < place.cover && (!best || better(*slid))) best = slid;
            }
        }
    }
    return best;
}

// The nearest place that way. Where scenery is in the way: the first one out past it, if the places still do there,
// and else the least covered of them, slid aside out from behind what covers it where the search allows.
std::optional<Place> PlaceThatWay(const Search& search, Point direction) {
    const Point from = search.around.own.centre();
    const float reach = ReachOut(search, direction);
    const auto nearest = Judge(search, from + direction * reach);
    if (!nearest || nearest->cover == Cover::None) return nearest;

    const float step = search.around.own.width * kStepOut;
    const float furthest = reach + search.around.own.width * kFurthestOut;
    auto least = nearest;
    for (float further = reach + step; further < furthest; further += step) {
        const auto past = Judge(search, from + direction * further);
        if (!past) break;
        if (past->cover == Cover::None) return past;
        if (past->cover < least->cover) least = past;
    }
    if (!search.slideAside) return least;
    return SlidClear(search, *least).value_or(*least);
}

// Counterclockwise.
Point Turned(Point direction, float degrees) {
    const float c = std::cos(toRadians(degrees));
    const float s = std::sin(toRadians(degrees));
    return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

// The less covered first; then the plainer; and else the nearer where the pictures hung before.
bool IsBetter(const Search& search, const Place& place, const Place& than) {
    if (place.cover != than.cover) return place.cover < than.cover;
    if (std::abs(place.nearestOther - than.nearestOther) > search.around.own.width * kPlainlyFurther) {
        return place.nearestOther > than.nearestOther;
    }
    const auto closeness = [&](Point at) {
        const Point offset = at - search.around.own.centre();
        return offset.x * search.before.x + offset.y * search.before.y;
    };
    return closeness(place.centre) > closeness(than.centre);
}

// The best place at this turn from straight across the road, on either side and either way round.
std::optional<Place> BestAtTurn(const Search& search, Point across, float turn) {
    std::optional<Place> best;
    for (const Point side : {across, -across}) {
        for (const float way : {turn, -turn}) {
            const auto place = PlaceThatWay(search, Turned(side, way));
            if (place && (!best || IsBetter(search, *place, *best))) best = place;
        }
    }
    return best;
}

// Only as far down as it takes to leave the button in view.
Point DropBelow(const Search& search, const Rect& pictures) {
    const Rect room = RoomAround(search.around.own, search.size);
    if (!pictures.intersects(room)) return pictures.centre();
    return pictures.centre() - Point(0, pictures.top() - room.y);
}

// The least turn that gives a place wins, unless a further turn is clear of the scenery where it is not.
std::optional<Place> BestTurned(const Search& search) {
    const Point across(-search.around.along.y, search.around.along.x);
    std::optional<Place> best;
    for (float turn = 0; across != Point{} && turn <= kMostTurn; turn += kTurnStep) {
        const auto place = BestAtTurn(search, across, turn);
        if (place && (!best || place->cover < best->cover)) best = place;
        if (best && best->cover == Cover::None) break;
    }
    return best;
}

}  // namespace

Point PlacePictures(const Rect& pictures, const Surroundings& around) {
    Search search{around, pictures.size(), pictures.centre() - around.own.centre()};
    auto best = BestTurned(search);
    if (best && best->cover != Cover::None) {
        search.slideAside = true;
        best = BestTurned(search);
    }
    return best ? best->centre : DropBelow(search, pictures);
}

bool Meets(const Rect& pictures, const Rect& thing) {
    return RoomAround(thing, pictures.size()).intersects(pictures);
}

}  // namespace friends_placement
