// The actions that are made of other actions.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/actions/RunningActions.h"
#include "engine/actions/StepOf.h"

namespace engine {
namespace {

// A step that drives others by the time elapsed. Under an easing it gets a progress, and turns that back into time.
class Timeline : public Step {
public:
    using Step::Step;
    // At the end it asks for a time one second too late, so that rounding in the summed durations
    // cannot leave a last step unfinished. An endless duration has no place here: 0 times infinity
    // is not a number.
    void show(Node& target, float progress) override {
        constexpr double kSurelyPastTheEnd = 1;
        advance(target, progress == 1 ? duration() + kSurelyPastTheEnd : progress * duration());
    }
};

// Summed as double, so that long lists lose less to rounding.
float totalDuration(const std::vector<Action>& actions) {
    double total = 0;
    for (const Action& action : actions) total += action.duration();
    return static_cast<float>(total);
}

float longestDuration(const std::vector<Action>& actions) {
    return actions.empty() ? 0 : std::ranges::max_element(actions, {}, &Action::duration)->duration();
}

// Runs its steps in order, `rounds` times over.
class Sequence : public StepOf<Sequence, Timeline> {
public:
    // The base reads `steps` before they are moved, and `m_count` is taken from `m_steps`, which
    // must therefore stay declared before it. With no steps or no rounds the count is 0, and the
    // first advance ends the sequence without reaching the modulo.
    Sequence(std::vector<Action> steps, int rounds)
        : StepOf(totalDuration(steps) * static_cast<float>(rounds)),
          m_steps(std::move(steps)),
          m_count(m_steps.size() * rounds) {}

    // No step is started here. Each starts when its turn comes, and so reads the values that the
    // steps before it left behind.
    void start(Node&) override {
        m_index = 0;
        m_stepBegan = 0;
        m_stepStarted = false;
    }

    bool advance(Node& target, double elapsed) override {
        for (; m_index < m_count; ++m_index) {
            // The index runs on through the rounds: with 3 steps, index 4 is step 1 of the second
            // round.
            Step& step = m_steps[m_index % m_steps.size()].step();
            if (!std::exchange(m_stepStarted, true)) step.start(target);
            // The difference can fall below 0, when the last step ended within the time tolerance
            // or when an easing runs backwards. Finished steps are not reopened.
            if (!step.advance(target, std::max(0.0, elapsed - m_stepBegan))) return false;
            // Adds the step's own duration, not the time it was seen to end. After a step of 0.3
            // seconds, a tick at 0.4 gives the next step its first 0.1 at once.
            m_stepBegan += step.duration();
            m_stepStarted = false;
        }
        return true;
    }

private:
    std::vector<Action> m_steps;
    std::size_t m_count;
    std::size_t m_index = 0;
    double m_stepBegan = 0;
    bool m_stepStarted = false;
};

class Together : public StepOf<Together, Timeline> {
public:
    explicit Together(std::vector<Action> parts) : StepOf(longestDuration(parts)), m_parts(std::move(parts)) {}

    void start(Node& target) override {
        m_ended.assign(m_parts.size(), false);
        for (const Action& part : m_parts) part.step().start(target);
    }

    bool advance(Node& target, double elapsed) override {
        for (std::size_t i = 0; i < m_parts.size(); ++i) {
            // A part that has ended is not advanced again; otherwise a call beside a longer move
            // would fire on every tick.
            if (!m_ended[i]) m_ended[i] = m_parts[i].step().advance(target, elapsed);
        }
        // The parts decide the end, not the duration. With no parts this is true at once.
        return std::ranges::all_of(m_ended, std::identity{});
    }

private:
    std::vector<Action> m_parts;
    std::vector<bool> m_ended;
};

class Forever : public StepOf<Forever, Timeline> {
public:
    explicit Forever(Action action) : StepOf(INFINITY), m_action(std::move(action)) {}

    void start(Node& target) override {
        m_roundBegan = 0;
        m_action.step().start(target);
    }

    // With a round of 0.5 seconds and a tick at 0.6, the new round counts from 0.5 and is shown at
    // 0.1. With a round of 0.05 and a tick at 0.2, the leftover 0.15 does not fit and is dropped,
    // and the round counts from 0.2. An action that takes no time never fits, so it acts once a
    // tick instead of looping here.
    bool advance(Node& target, double elapsed) override {
        Step& step = m_action.step();
        if (!step.advance(target, elapsed - m_roundBegan)) return false;

        step.start(target);
        const double leftover = std::max(0.0, elapsed - m_roundBegan - step.duration());
        const bool fitsInNextRound = leftover + kTimeTolerance < step.duration();
        m_roundBegan = fitsInNextRound ? elapsed - leftover : elapsed;
        if (fitsInNextRound && leftover > kTimeTolerance) step.advance(target, leftover);
        return false;
    }

private:
    Action m_action;
    double m_roundBegan = 0;
};

class Eased : public StepOf<Eased> {
public:
    Eased(Action action, std::function<float(float)> curve)
        : StepOf(action.duration()), m_action(std::move(action)), m_curve(std::move(curve)) {}

    void start(Node& target) override { m_action.step().start(target); }
    // The inner step is shown, not advanced, so its own clock plays no part. The clamp keeps
    // curves such as a power from getting a negative time, and an end of exactly 1 goes past the
    // curve, whose rounding could miss it.
    void show(Node& target, float progress) override {
        m_action.step().show(target, progress == 1 ? 1 : m_curve(std::clamp(progress, 0.0f, 1.0f)));
    }

private:
    Action m_action;
    std::function<float(float)> m_curve;
};

Action along(Action action, std::function<float(float)> curve) {
    return Action(std::make_unique<Eased>(std::move(action), std::move(curve)));
}

}  // namespace

Action sequence(std::vector<Action> steps) {
    return Action(std::make_unique<Sequence>(std::move(steps), 1));
}

Action together(std::vector<Action> parts) {
    return Action(std::make_unique<Together>(std::move(parts)));
}

// A negative count is taken as 0 and gives an action that ends on its first tick.
Action repeat(Action action, int times) {
    return Action(std::make_unique<Sequence>(detail::listOf(std::move(action)), std::max(0, times)));
}

Action forever(Action action) {
    return Action(std::make_unique<Forever>(std::move(action)));
}

Action easeIn(Action action, float rate) {
    return along(std::move(action), [rate](float t) { return std::pow(t, rate); });
}

// A rate of 2 takes the square root: a quarter of the time covers half the way.
Action easeOut(Action action, float rate) {
    return easeIn(std::move(action), 1 / rate);
}

// With a rate of 2, a time of 0.25 gives 0.125 and 0.75 gives 0.875; the halves mirror each other
// and meet at 0.5.
Action easeInOut(Action action, float rate) {
    return along(std::move(action),
                 [rate](float t) { return t < 0.5f ? std::pow(2 * t, rate) / 2 : 1 - std::pow(2 - 2 * t, rate) / 2; });
}

Action ease(Action action, Ease curve) {
    return along(std::move(action), [curve](float t) { return eased(curve, t); });
}

}  // namespace engine
