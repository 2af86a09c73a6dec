#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Gives a step of the type `Self` its `clone`. `Base` is `Step`, or a step that adds behaviour to it.
template <class Self, class Base = Step>
class StepOf : public Base {
public:
    std::unique_ptr<Step> clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }

private:
    // Only `Self` may derive from it, so that `clone` copies the whole step.
    friend Self;
    explicit StepOf(float duration) : Base(duration) {}
};

// An action from two functions: `read(node)` takes the start value, and `write(node, start value, progress)` shows it.
template <class Read, class Write>
Action change(float seconds, Read read, Write write) {
    struct Change : StepOf<Change> {
        Change(float time, Read reader, Write writer)
            : StepOf<Change>(time), read(std::move(reader)), write(std::move(writer)) {}
        void start(Node& target) override { from = read(target); }
        void show(Node& target, float progress) override { write(target, from, progress); }

        Read read;
        Write write;
        std::invoke_result_t<Read, Node&> from{};
    };
    return Action(std::make_unique<Change>(seconds, std::move(read), std::move(write)));
}

// The value `progress` of the way from one to the other, and exactly `to` at the end.
inline float between(float from, float to, float progress) {
    return progress == 1 ? to : from + (to - from) * progress;
}

}  // namespace engine
