#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

// The log. It may be written from any thread.
//
// An error is a fault of the program or of its assets, and fails a test or a script. What can go wrong in a healthy
// game (no network, a refused purchase, no sound card) is a warning.
namespace engine::log {

enum class Level { Info, Warning, Error };

void write(Level level, std::string_view message);

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// An assertion that reports and goes on. Answers the condition.
bool check(bool condition, std::string_view message);

// The errors logged since the process began.
int errorCount();

// Sends the messages elsewhere; an empty sink restores standard error.
using Sink = std::function<void(Level, std::string_view)>;
void setSink(Sink sink);

// Standard error gets messages of this level and above. A sink gets them all.
void setThreshold(Level level);

}  // namespace engine::log
