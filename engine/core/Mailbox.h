#pragma once

#include <functional>

// How other threads hand work to the engine's thread.
namespace engine::mailbox {

// Runs `work` on the engine's thread at the start of a later tick, in the order of posting. Callable from any thread.
void post(std::function<void()> work);

// Runs what has been posted so far. The director calls it at the start of every tick.
void deliver();

}  // namespace engine::mailbox
