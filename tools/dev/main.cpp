/*
 * Builds the command line of the developer tool and runs the one command that was named. Each add
 * function ties options to members of a shared Request and hands over the work as a function.
 * Parsing only fills in the Request; the work starts afterwards from main(), which turns its
 * result and the engine's error count into the exit code.
 */
#include <fmt/core.h>

#include <fstream>
#include <iostream>

#include "desktop/shell/CommandLine.h"
#include "engine/core/Log.h"
#include "tools/dev/bench/Bench.h"
#include "tools/dev/bot/Autoplay.h"
#include "tools/dev/dumps/ArmatureDump.h"
#include "tools/dev/dumps/LevelDump.h"
#include "tools/dev/gallery/AssetCheck.h"
#include "tools/dev/gallery/Gallery.h"
#include "tools/dev/monkey/Monkey.h"
#include "tools/dev/script/Script.h"

namespace {

// What the command line asks for. Each command reads the members that it has options for.
struct Request {
    // Filled by the options of run, monkey and gallery; bench sets and reads only the size.
    GameOptions game;
    long seed = 1;
    // The script for run, the output folder for gallery. They can share it because one call names
    // just one command.
    std::string path;
    bool keepGoing = false;
    AutoplayOptions autoplay;
    MonkeyOptions monkey;
    std::vector<std::string> scenes;
    int slowSyncMilliseconds = 0;
    // Set by the command that was named.
    std::function<Problem()> work;
};

CLI::App& addCommand(CLI::App& program, Request& request, const char* name, const char* help,
                     std::function<Problem()> work) {
    // The callback runs while the line is parsed, so it only stores the work. Request is held by
    // reference and must still be alive then. The work is copied out of the callback, not moved,
    // because the lambda's captures are const.
    return *program.add_subcommand(name, help)->callback([&request, work = std::move(work)] { request.work = work; });
}

void addSeed(CLI::App& command, Request& request) {
    command.add_option("--seed", request.seed, "Seed the game's random numbers (default 1)");
}

void addRun(CLI::App& program, Request& request) {
    CLI::App& command = addCommand(program, request, "run", "Play a script (see docs/testing.md)", [&]() -> Problem {
        // For "-" the stream is opened as well, but its failure is ignored and standard input is
        // read instead.
        std::ifstream file(request.path);
        if (request.path != "-" && !file) return "cannot read " + request.path;
        Simulation game;
        // The options and the seed have to be in place before the script plays its first step.
        if (const Problem problem = game.prepare(request.game, request.seed)) return problem;
        return playScript(game, request.path == "-" ? std::cin : file, request.keepGoing);
    });
    addGameOptions(command, request.game);
    addSeed(command, request);
    command.add_flag("--keep-going", request.keepGoing, "Play on after a logged error, and fail at the end");
    command.add_option("script", request.path, "The script's file, or - for standard input")->required();
}

void addAutoplay(CLI::App& program, Request& request) {
    // Refers into the Request that main() owns, so the work that captures it stays valid after
    // this function returns.
    AutoplayOptions& options = request.autoplay;
    CLI::App& command =
        addCommand(program, request, "autoplay", "Let the bot play the levels", [&] { return autoplay(options); });
    // The type name only labels the value in the help; the text is not checked here.
    command.add_option("--levels", options.levels, "The levels to play (default: all)")->type_name("A-B");
    // Zero and negative numbers are refused while parsing, before any level is played.
    command.add_option("--seeds", options.seeds, "Try so many seeds until one wins")->check(CLI::PositiveNumber);
    command.add_option("--jobs", options.jobs, "Levels at a time (default: one a core)")->check(CLI::PositiveNumber);
    command.add_flag("--look-ahead", options.lookAheadAlways, "Look ahead from the first seed on");
    // The limits are there for the tests of what they find.
    command.add_option("--try-seconds", options.hang.trySeconds, "Processor seconds after which a try is a hang")
        ->check(CLI::PositiveNumber);
    command.add_option("--copy-seconds", options.hang.copySeconds, "Processor seconds after which a copy is a hang")
        ->check(CLI::PositiveNumber);
    command.add_option("--level-seconds", options.hang.levelSeconds, "Game seconds after which a level never ends")
        ->check(CLI::PositiveNumber);
    command.add_option("--still-seconds", options.hang.stillSeconds, "Seconds without processor time that are a hang")
        ->check(CLI::PositiveNumber);
}

void addMonkey(CLI::App& program, Request& request) {
    CLI::App& command = addCommand(program, request, "monkey", "Use the game at random and look for faults",
                                   [&] { return runMonkey(request.game, request.seed, request.monkey); });
    addGameOptions(command, request.game);
    addSeed(command, request);
    // Both ends are allowed. With 0 the monkey does no deed and only the closing check is made.
    command.add_option("--minutes", request.monkey.minutes, "Simulated minutes (default 5)")
        ->check(CLI::Range(0, 100000));
    // The start grants this many wins before the launch, so a number out of range has to be
    // refused here.
    command.add_option("--progress", request.monkey.progress, "Levels won at the start")->check(CLI::Range(0, 406));
}

void addBench(CLI::App& program, Request& request) {
    CLI::App& command =
        addCommand(program, request, "bench", "Measure the game's speed (see docs/performance.md)",
                   [&] { return bench(request.scenes, request.game.size, request.slowSyncMilliseconds); });
    command.add_option("scenes", request.scenes, "level-N, win, map or tour (default: five of them)");
    // The default of 0 adds no delay.
    command.add_option("--slow-disk", request.slowSyncMilliseconds, "Make every sync of the store so many ms slower")
        ->check(CLI::Range(0, 10000));
    // Only the size is offered, since bench() takes nothing else from the game's options.
    addSizeOption(command, request.game.size);
}

void addDumps(CLI::App& program, Request& request) {
    CLI::App& levels = addCommand(program, request, "levels", "Print every level as a line of JSON", [&] {
        printLevels(request.seed);
        // An empty Problem means success. Printing reports its failures through the log, which
        // main() looks at afterwards.
        return Problem();
    });
    addSeed(levels, request);
    addCommand(program, request, "armatures", "Print every compiled-in armature as a line of JSON", [] {
        printArmatures();
        return Problem();
    });
}

void addAssetCommands(CLI::App& program, Request& request) {
    // checkAssets already has the signature of a work function, so it needs no lambda.
    addCommand(program, request, "assets", "Load every asset and frame that the game names", checkAssets);
    CLI::App& gallery = addCommand(program, request, "gallery", "Draw every sheet, layout and movement, and the map",
                                   [&] { return drawGallery(request.path, request.game); });
    // The gallery takes no seed, as drawGallery() prepares the game with a fixed one.
    addGameOptions(gallery, request.game);
    gallery.add_option("folder", request.path, "Where the pictures go")->required();
}

}  // namespace

// The options' library throws only for a fault in its table of options, and whatever else escapes is a fault that
// should end the program with its message.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    CLI::App program("Runs Zantovi with no window, on a simulated clock.", "zantovi-dev");
    // Exactly one command must be named. Without this, request.work could be empty, and calling it
    // would throw.
    program.require_subcommand(1);
    Request request;
    addRun(program, request);
    addAutoplay(program, request);
    addMonkey(program, request);
    addBench(program, request);
    addDumps(program, request);
    addAssetCommands(program, request);
    // A value means that the program ends here with that exit code and no work is done.
    if (const auto exitCode = parseCommandLine(program, argc, argv)) return *exitCode;

    Problem problem = request.work();
    // A command that came through can still have logged errors, and these fail it as well. The
    // command's own problem goes first, as it says more.
    if (!problem && engine::log::errorCount() > 0) problem = "the game logged an error";
    // Goes to standard error, so that the JSON lines and reports on standard output stay unmixed.
    if (problem) fmt::print(stderr, "zantovi-dev: {}\n", *problem);
    return problem ? 1 : 0;
}
