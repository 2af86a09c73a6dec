/*
 * Collects work from any thread under a lock and runs it on the thread that calls `deliver`.
 */
#include "engine/core/Mailbox.h"

#include <mutex>
#include <vector>

namespace engine::mailbox {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
};

State& state() {
    static auto* instance = new State;
    return *instance;
}

}  // namespace

void post(std::function<void()> work) {
    const std::lock_guard lock(state().mutex);
    state().posted.push_back(std::move(work));
}

void deliver() {
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(state().mutex);
        // Taking the whole list first lets work post more without a deadlock; that waits for the
        // next `deliver`.
        due.swap(state().posted);
    }
    for (const auto& work : due) work();
}

}  // namespace engine::mailbox
