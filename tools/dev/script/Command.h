#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/dev/Simulation.h"

// The words of a line that stand where the form has upper-case ones.
using Arguments = std::span<const std::string>;

// One form of a script command. docs/testing.md lists them.
struct Command {
    // The name and its arguments, as in "tap #X #Y". A lower-case word stands for itself, an upper-case one for any
    // word, and one with a "#" in front for a number.
    std::string_view form;
    Problem (*run)(Simulation& game, Arguments arguments);
};

// An argument that the form declares as a number.
double numberOf(const std::string& argument);
inline int wholeNumberOf(const std::string& argument) {
    return static_cast<int>(numberOf(argument));
}

// The commands, a list for each topic. Script.cpp joins them.
std::vector<Command> basicCommands();
std::vector<Command> comicCommands();
std::vector<Command> levelCommands();
std::vector<Command> mapCommands();
std::vector<Command> onlineCommands();
