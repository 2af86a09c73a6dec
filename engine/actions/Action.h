#pragma once

#include <memory>

namespace engine {

class Node;

inline constexpr int kNoTag = -1;

// What an action does. Implement it only for a new kind of action; Actions.h has the ready-made ones.
class Step {
public:
    explicit Step(float duration) : m_duration(duration > 0 ? duration : 0) {}
    virtual ~Step() = default;

    float duration() const { return m_duration; }

    // Reads the start values. It is called again for each repetition.
    virtual void start(Node&) {}
    // Shows the state at `progress`, which ends on exactly 1 and which an easing may carry beyond 0 and 1.
    virtual void show(Node& target, float progress) = 0;
    // Shows the state `elapsed` seconds after the start, and answers whether that is the end.
    virtual bool advance(Node& target, double elapsed);
    virtual std::unique_ptr<Step> clone() const = 0;

private:
    float m_duration;
};

// A change to a node over time, for `Node::run`. It is a value: copies are independent of one another.
class Action {
public:
    explicit Action(std::unique_ptr<Step> step) : m_step(std::move(step)) {}
    Action(const Action& other) : m_step(other.m_step->clone()) {}
    Action(Action&&) noexcept = default;
    Action& operator=(const Action& other) { return *this = Action(other); }
    Action& operator=(Action&&) noexcept = default;

    float duration() const { return m_step->duration(); }
    Step& step() const { return *m_step; }

private:
    std::unique_ptr<Step> m_step;
};

}  // namespace engine
