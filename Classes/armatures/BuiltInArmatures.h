#pragma once

#include <span>
#include <string_view>

// The text of an ".armature" file below Classes/, which the build has put into the program.
struct BuiltInArmature {
    std::string_view key;
    std::string_view text;
};

std::span<const BuiltInArmature> GetBuiltInArmatures();

// Does nothing when the key is already registered.
void RegisterBuiltInArmature(std::string_view key);
