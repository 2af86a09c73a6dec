#pragma once

// CLI11 is slow to compile: include this file only from a main.cpp.
#include <CLI/CLI.hpp>

#include "desktop/shell/GameOptions.h"

inline void addSizeOption(CLI::App& command, engine::Size& size) {
    command
        .add_option_function<std::string>(
            "--size",
            [&size](const std::string& text) {
                const auto parsed = parseSize(text);
                if (!parsed) throw CLI::ValidationError("--size", "give a portrait size such as 720x1280");
                size = *parsed;
            },
            "The size that the game is laid out in (default 720x1280)")
        ->type_name("WxH");
}

// The options that every program which runs the game takes.
inline void addGameOptions(CLI::App& command, GameOptions& options) {
    command.add_option("--data-dir", options.dataDir, "Keep progress and settings in this folder")->type_name("FOLDER");
    addSizeOption(command, options.size);
    addOnlineOptions(command, options.online);
}

// Parses the arguments. Answers an exit code when the program should end at once: after help, or a bad option.
inline std::optional<int> parseCommandLine(CLI::App& program, int argc, char** argv) {
    program.set_version_flag("--version", program.get_name() + " " ZANTOVI_VERSION);
    program.failure_message(
        [](const CLI::App* app, const CLI::Error& error) { return app->get_name() + ": " + error.what() + "\n"; });
    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return program.exit(error) == 0 ? 0 : 2;
    }
    return std::nullopt;
}
