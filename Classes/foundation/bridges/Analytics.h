#pragma once

#include <string_view>

// Tells the host's analytics what the player does.
class Analytics {
public:
    static Analytics* getInstance();

    void setUser(std::string_view userId);
    void trackScreen(std::string_view screen);
    void trackEvent(std::string_view category, std::string_view action, std::string_view label);
    void trackEvent(std::string_view category, std::string_view action, std::string_view label, int value);
};
