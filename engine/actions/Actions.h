#pragma once

#include <functional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Easing.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

// The actions. Times are in seconds and come first; angles are in degrees, clockwise. Each action reads its start
// value when it starts, works through the node's virtual setters and ends exactly on its target.
//
//     sign->run(sequence(delay(0.3f), easeOut(moveTo(0.9f, offScreen), 0.3f), call([this] { finish(); })));
namespace engine {

class SpriteFrame;

// Moves that run at the same time add up.
Action moveTo(float seconds, Point position);
Action moveBy(float seconds, Point offset);

// For these the later action wins.
Action scaleTo(float seconds, float scale);
Action scaleTo(float seconds, float scaleX, float scaleY);
Action scaleBy(float seconds, float factor);
// Turns the shorter way round.
Action rotateTo(float seconds, float degrees);
Action rotateBy(float seconds, float degrees);
// From 0 to 255, from 255 to 0, and from the present opacity.
Action fadeIn(float seconds);
Action fadeOut(float seconds);
Action fadeTo(float seconds, int opacity);
Action tintTo(float seconds, Rgb color);

// Calls `show` with the progress from 0 to 1 on every tick: for any other value that changes over time.
Action tween(float seconds, std::function<void(float)> show);

// Shows each frame on a Sprite for `secondsEach`.
Action playFrames(std::vector<Ref<SpriteFrame>> frames, float secondsEach);

// Copies the position of `leader`, which it keeps alive, on every tick and without end.
Action follow(Node* leader);

// These take no time, but like every action they first act on the tick after they were started.
Action call(std::function<void()> callback);
// Hands the callback the node that runs the action.
Action callWith(std::function<void(Node&)> callback);
Action place(Point position);
Action show();
Action hide();
Action removeSelf();

Action delay(float seconds);

// One after the other. Leftover time carries over, and every call fires once and in order.
Action sequence(std::vector<Action> steps);
// All at once, for as long as the longest takes.
Action together(std::vector<Action> parts);
Action repeat(Action action, int times);
// Starts over at most once a tick. It may end a sequence, but cannot be eased or repeated.
Action forever(Action action);

namespace detail {
template <class... More>
std::vector<Action> listOf(More... actions) {
    std::vector<Action> list;
    list.reserve(sizeof...(actions));
    (list.push_back(std::move(actions)), ...);
    return list;
}
}  // namespace detail

template <class... More>
Action sequence(Action first, More... more) {
    return sequence(detail::listOf(std::move(first), std::move(more)...));
}
template <class... More>
Action together(Action first, More... more) {
    return together(detail::listOf(std::move(first), std::move(more)...));
}

// Progress t^rate, t^(1/rate), and the first over each half.
Action easeIn(Action action, float rate);
Action easeOut(Action action, float rate);
Action easeInOut(Action action, float rate);
Action ease(Action action, Ease curve);

}  // namespace engine
