#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

// What a script can see of the running game.

// One key of the `state` command.
struct StateValue {
    std::string key;
    // As `expect` and `until` compare it.
    std::string value;
    // Whether it is printed in quotes.
    bool isText = false;
};

std::vector<StateValue> gameState();
// The value of one key, as `expect` compares it; nothing for a key that there is not.
std::optional<std::string> stateValue(const std::string& key);
// The same, from a state already read.
std::optional<std::string> stateValue(const std::vector<StateValue>& state, std::string_view key);
// The state as one line of JSON.
std::string gameStateJson();

// "splash", "loading", "transition", "level", "map" and so on.
std::string sceneName();

// Whether the screen would take a tap, and no popup moves.
bool isAtRest();

// The middle of the shown widget of that name, in the top popup or else anywhere in the scene.
std::optional<engine::Point> placeOfWidget(std::string_view name);
