#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "desktop/online/OnlineOptions.h"
#include "engine/core/Geometry.h"

// How to run the game, in a window or without one.
struct GameOptions {
    // Empty for the player's usual folder.
    std::string dataDir;
    engine::Size size{720, 1280};
    OnlineOptions online;
};

// "$XDG_DATA_HOME/zantovi", which is "~/.local/share/zantovi" unless the variable is set.
std::string usualDataDir();

// Reads "WIDTHxHEIGHT". Nothing unless it is a portrait size that the game can be laid out in.
std::optional<engine::Size> parseSize(std::string_view text);
