// The actions that change one node. Those made of other actions are in Combinations.cpp.
#include "engine/actions/Actions.h"

#include <algorithm>

#include "engine/actions/StepOf.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Two moves on one node, by 10 and by 20 along x: halfway the first sets 5, the second sees that
// shift of 5 and sets 15. On the last tick the first sees a shift of 10 and sets 20, the second
// ends on 30. A move to a fixed point is carried off its goal in the same way.
class Move : public StepOf<Move> {
public:
    enum Kind { To, By };

    Move(float seconds, Kind kind, Point goal) : StepOf(seconds), m_kind(kind), m_goal(goal) {}

    void start(Node& target) override {
        // Read anew at each start, so a repeated move by an offset goes on from where the last
        // round ended.
        m_from = m_lastSeen = target.position();
        m_to = m_kind == To ? m_goal : m_from + m_goal;
    }

    void show(Node& target, float progress) override {
        // Whatever else has moved the node since the last tick shifts the whole path: that is how moves add up.
        const Point shift = target.position() - m_lastSeen;
        m_from += shift;
        m_to += shift;
        target.setPosition({between(m_from.x, m_to.x, progress), between(m_from.y, m_to.y, progress)});
        // Read back from the node, so that the next shift counts only what others did, even if the
        // setter stored something other than what it was given.
        m_lastSeen = target.position();
    }

private:
    Kind m_kind;
    Point m_goal;
    Point m_from, m_to, m_lastSeen;
};

// The endless duration keeps `Step::advance` from ever reporting an end, so it runs until it is
// stopped. With a null leader it keeps running and leaves the node alone.
class Follow : public StepOf<Follow> {
public:
    explicit Follow(Node* leader) : StepOf(INFINITY), m_leader(leader) {}
    void show(Node& target, float) override {
        if (m_leader) target.setPosition(m_leader->position());
    }

private:
    Ref<Node> m_leader;
};

Point scaleOf(Node& node) {
    return {node.scaleX(), node.scaleY()};
}

void showScale(Node& node, Point from, Point to, float progress) {
    node.setScale(between(from.x, to.x, progress), between(from.y, to.y, progress));
}

float rotationOf(Node& node) {
    return node.rotation();
}

// For actions that need no start value.
bool nothing(Node&) {
    return false;
}

// An easing may carry the progress beyond 0 and 1, hence the clamp. Fractions are cut off: halfway
// from 0 to 255 is 127.
int level(int from, int to, float progress) {
    return std::clamp(static_cast<int>(between(static_cast<float>(from), static_cast<float>(to), progress)), 0, 255);
}

// The node's present opacity is not read: one at 100 that fades in drops to near 0 first.
Action fadeBetween(float seconds, int from, int to) {
    return change(seconds, nothing, [=](Node& node, bool, float t) { node.setOpacity(level(from, to, t)); });
}

}  // namespace

Action moveTo(float seconds, Point position) {
    return Action(std::make_unique<Move>(seconds, Move::To, position));
}

Action moveBy(float seconds, Point offset) {
    return Action(std::make_unique<Move>(seconds, Move::By, offset));
}

Action scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

Action scaleTo(float seconds, float scaleX, float scaleY) {
    return change(seconds, scaleOf,
                  [=](Node& node, Point from, float t) { showScale(node, from, Point(scaleX, scaleY), t); });
}

// The goal comes from the scale at the start of each round, so repeats multiply: a factor of 2 run
// twice gives 4 times the scale.
Action scaleBy(float seconds, float factor) {
    return change(seconds, scaleOf, [=](Node& node, Point from, float t) {
        showScale(node, from, Point(from.x * factor, from.y * factor), t);
    });
}

Action rotateTo(float seconds, float degrees) {
    return change(seconds, rotationOf, [=](Node& node, float from, float t) {
        // The remainder lies from -180 to 180, so the start is replaced by an equal angle at most
        // half a turn from the goal. From 350 to 10 it is 20, and the node turns from -10 to 10.
        // The rotation ends on `degrees` itself, not on a multiple of a turn away.
        node.setRotation(between(degrees - std::remainder(degrees - from, 360.0f), degrees, t));
    });
}

Action rotateBy(float seconds, float degrees) {
    return change(seconds, rotationOf, [=](Node& node, float from, float t) { node.setRotation(from + degrees * t); });
}

Action fadeIn(float seconds) {
    return fadeBetween(seconds, 0, 255);
}

Action fadeOut(float seconds) {
    return fadeBetween(seconds, 255, 0);
}

Action fadeTo(float seconds, int opacity) {
    return change(
        seconds, [](Node& node) { return node.opacity(); },
        [=](Node& node, int from, float t) { node.setOpacity(level(from, opacity, t)); });
}

Action tintTo(float seconds, Rgb color) {
    return change(
        seconds, [](Node& node) { return node.color(); },
        [=](Node& node, Rgb from, float t) {
            // `level` keeps each channel from 0 to 255, so the narrowing cannot wrap round when an
            // easing overshoots.
            const auto mix = [t](int a, int b) { return static_cast<std::uint8_t>(level(a, b, t)); };
            node.setColor({mix(from.r, color.r), mix(from.g, color.g), mix(from.b, color.b)});
        });
}

Action tween(float seconds, std::function<void(float)> show) {
    return change(seconds, nothing, [show = std::move(show)](Node&, bool, float t) { show(t); });
}

Action playFrames(std::vector<Ref<SpriteFrame>> frames, float secondsEach) {
    // Counted before the list is moved into the closure below.
    const auto count = static_cast<int>(frames.size());
    const auto spriteOf = [](Node& node) {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        log::check(sprite != nullptr, "only a sprite can play frames");
        return sprite;
    };
    return change(secondsEach * static_cast<float>(count), spriteOf,
                  [frames = std::move(frames), count](Node&, Sprite* sprite, float t) {
                      // An empty list would give the clamp below an upper bound of -1, under its
                      // lower one.
                      if (!sprite || count == 0) return;
                      // With 4 frames, a progress of 0.5 shows frame 2. At exactly 1 the product
                      // is 4, which the clamp brings back to the last frame, 3.
                      const int index = std::clamp(static_cast<int>(t * static_cast<float>(count)), 0, count - 1);
                      if (frames[index] != sprite->frame()) sprite->setFrame(frames[index]);
                  });
}

Action follow(Node* leader) {
    return Action(std::make_unique<Follow>(leader));
}

// A step without duration ends on its first advance, which shows it once with progress 1, so the
// callback fires once for each start. An empty callback is skipped.
Action callWith(std::function<void(Node&)> callback) {
    return change(0, nothing, [callback = std::move(callback)](Node& node, bool, float) {
        if (callback) callback(node);
    });
}

Action call(std::function<void()> callback) {
    return change(0, nothing, [callback = std::move(callback)](Node&, bool, float) {
        if (callback) callback();
    });
}

Action place(Point position) {
    return callWith([position](Node& node) { node.setPosition(position); });
}

Action show() {
    return callWith([](Node& node) { node.setVisible(true); });
}

Action hide() {
    return callWith([](Node& node) { node.setVisible(false); });
}

Action removeSelf() {
    return callWith([](Node& node) { node.removeFromParent(); });
}

// Shows nothing; only its duration counts, which holds back the next step of a sequence.
Action delay(float seconds) {
    return change(seconds, nothing, [](Node&, bool, float) {});
}

}  // namespace engine
