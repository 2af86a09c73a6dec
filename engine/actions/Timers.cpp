/*
 * Keeps the timers of all sets in one list that owns them, while each set holds plain pointers to
 * its own and finds them by name. Cancelling only detaches a timer and drops its callback.
 * tickAll() destroys detached timers after its loop, so a timer stays valid even when its own
 * callback cancels it.
 */
#include "engine/actions/Timers.h"

#include <algorithm>
#include <string>

#include "engine/actions/RunningActions.h"
#include "engine/scene/Node.h"

namespace engine {

struct Timers::Timer {
    // Null once the timer has ended; it then leaves the list after the next round.
    Timers* set = nullptr;
    std::string name;
    float interval = 0;
    double waited = 0;
    bool repeats = false;
    // Shared, so that a callback may replace or cancel itself while it runs.
    std::shared_ptr<Callback> callback;
};

Timers::~Timers() {
    cancelAll();
}

std::vector<std::unique_ptr<Timers::Timer>>& Timers::all() {
    // Never deleted, so a set with static lifetime can still cancel its timers while the program
    // exits.
    static auto* timers = new std::vector<std::unique_ptr<Timer>>;
    return *timers;
}

Timers::Timer* Timers::find(std::string_view name) const {
    const auto timer = std::ranges::find(m_timers, name, &Timer::name);
    return timer == m_timers.end() ? nullptr : *timer;
}

void Timers::start(std::string_view name, float seconds, bool repeats, Callback callback) {
    Timer* timer = find(name);
    if (!timer) {
        timer = all().emplace_back(std::make_unique<Timer>(Timer{this, std::string(name)})).get();
        m_timers.push_back(timer);
    }
    // A restart leaves `waited` alone: a timer that has waited 3 seconds and now gets an interval
    // of 2 fires the next time it is advanced.
    timer->interval = seconds;
    timer->repeats = repeats;
    timer->callback = std::make_shared<Callback>(std::move(callback));
}

void Timers::every(std::string_view name, float seconds, Callback callback) {
    start(name, seconds, true, std::move(callback));
}

void Timers::once(std::string_view name, float delay, Callback callback) {
    start(name, delay, false, std::move(callback));
}

void Timers::cancel(std::string_view name) {
    Timer* timer = find(name);
    if (!timer) return;
    std::erase(m_timers, timer);
    timer->set = nullptr;
    timer->callback.reset();
}

void Timers::cancelAll() {
    while (!m_timers.empty()) cancel(m_timers.back()->name);
}

bool Timers::isActive(std::string_view name) const {
    return find(name) != nullptr;
}

void Timers::tickAll(float seconds) {
    // Timers started during the round lie beyond `count` and wait for the next.
    for (std::size_t i = 0, count = all().size(); i < count; ++i) {  // NOLINT(modernize-loop-convert)
        // Looked up by index, because a callback may start timers and make the vector reallocate.
        Timer& timer = *all()[i];
        if (!timer.set || (timer.set->m_owner && !timer.set->m_owner->isRunning())) continue;
        timer.waited += seconds;
        if (timer.waited + kTimeTolerance < timer.interval) continue;

        // Time beyond the interval is not carried over: at 1.2 seconds, an interval of 1 reports
        // 1.2 and starts again from 0, not 0.2.
        const auto waited = static_cast<float>(std::exchange(timer.waited, 0));
        const auto callback = timer.callback;
        // Ended before the callback runs, so that the callback can start a new timer under the
        // same name.
        if (!timer.repeats) timer.set->cancel(timer.name);
        (*callback)(waited);
    }
    std::erase_if(all(), [](const auto& timer) { return !timer->set; });
}

}  // namespace engine
