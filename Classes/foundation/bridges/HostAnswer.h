#pragma once

#include <atomic>
#include <optional>

// A yes or no on its way from a thread of the host to the engine's, which polls for it. The result and the flag that
// announces it are one atomic value, so neither can be seen without the other.
class HostAnswer {
public:
    void Give(bool result) { m_state = result ? State::Yes : State::No; }

    // The answer, once; nothing while none has been given.
    std::optional<bool> Take() {
        const State state = m_state.exchange(State::None);
        return state == State::None ? std::nullopt : std::optional(state == State::Yes);
    }

private:
    enum class State { None, No, Yes };

    std::atomic<State> m_state = State::None;
};
