#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// The named timers of one owner. Every node has a set; any other class may keep one as a member. They end with it.
//
// A name has at most one timer: starting it again replaces the callback and the interval but keeps the time already
// waited. No callback runs inside the call that starts it. Timers fire after the tick's actions, in the order in
// which they were started, and their callbacks may start and cancel any timer.
class Timers {
public:
    // Gets the seconds since the timer was started or last fired.
    using Callback = std::function<void(float)>;

    // The timers of an `owner` wait while it is outside a running scene.
    explicit Timers(const class Node* owner = nullptr) : m_owner(owner) {}
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    void every(std::string_view name, float seconds, Callback callback);
    void eachTick(std::string_view name, Callback callback) { every(name, 0, std::move(callback)); }
    void once(std::string_view name, float delay, Callback callback);

    void cancel(std::string_view name);
    void cancelAll();
    bool isActive(std::string_view name) const;

    // Advances every timer there is. The director calls it.
    static void tickAll(float seconds);

private:
    struct Timer;
    static std::vector<std::unique_ptr<Timer>>& all();
    Timer* find(std::string_view name) const;
    void start(std::string_view name, float seconds, bool repeats, Callback callback);

    const Node* m_owner;
    std::vector<Timer*> m_timers;
};

}  // namespace engine
