/*
 * Counts errors and hands each message to the sink or, without one, to standard error, under one
 * mutex so that threads take turns.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {

struct State {
    std::mutex mutex;
    Sink sink;
    Level threshold = Level::Info;
    int errors = 0;
};

State& state() {
    // Never deleted, so that destructors running at exit can still log.
    static auto* instance = new State;
    return *instance;
}

const char* prefixOf(Level level) {
    return level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
}

}  // namespace

void write(Level level, std::string_view message) {
    const std::lock_guard lock(state().mutex);
    if (level == Level::Error) ++state().errors;
    if (state().sink) {
        // The sink runs with the lock held, so it must not log or replace itself: the mutex is not
        // recursive.
        state().sink(level, message);
    } else if (level >= state().threshold) {
        // The length goes along because a string_view need not end in a zero.
        std::fprintf(stderr, "%s%.*s\n", prefixOf(level), static_cast<int>(message.size()), message.data());
    }
}

bool check(bool condition, std::string_view message) {
    if (!condition) error("Assert failed: {}", message);
    return condition;
}

int errorCount() {
    const std::lock_guard lock(state().mutex);
    return state().errors;
}

void setSink(Sink sink) {
    const std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void setThreshold(Level level) {
    const std::lock_guard lock(state().mutex);
    state().threshold = level;
}

}  // namespace engine::log
