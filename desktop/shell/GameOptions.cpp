/*
 * Finds the usual data folder and reads the text of a size option.
 */
#include "desktop/shell/GameOptions.h"

#include <charconv>
#include <cstdlib>

std::string usualDataDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative path is passed over, as if the variable were not set.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/zantovi";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/zantovi";
}

std::optional<engine::Size> parseSize(std::string_view text) {
    constexpr int kNarrowest = 240;
    constexpr int kTallest = 4096;
    const auto number = [](std::string_view digits) {
        int value = 0;
        // Trailing characters give 0, and so do an empty text and an overflow, which leave `value`
        // untouched; 0 then fails the range check.
        return std::from_chars(digits.begin(), digits.end(), value).ptr == digits.end() ? value : 0;
    };
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const int width = number(text.substr(0, cross));
    const int height = number(text.substr(cross + 1));
    // "1280x720" is refused here, as its height is less than its width.
    if (width < kNarrowest || height < width || height > kTallest) return std::nullopt;
    return engine::Size(width, height);
}
