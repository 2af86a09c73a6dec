#include <fmt/core.h>

#include "desktop/shell/CommandLine.h"
#include "desktop/shell/Game.h"
#include "desktop/shell/TerminalLog.h"
#include "desktop/shell/Window.h"
#include "engine/audio/AudioDevice.h"

namespace {

int fail(const std::string& why) {
    fmt::print(stderr, "zantovi: {}\n", why);
    return 1;
}

}  // namespace

// The options' library throws only for a fault in its table of options, and whatever else escapes is a fault that
// should end the program with its message.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    CLI::App program("A bubble shooter. Hold the mouse button to aim and let go to shoot; Escape goes back.",
                     "zantovi");
    GameOptions options;
    bool fullscreen = false;
    bool verbose = false;
    addGameOptions(program, options);
    program.add_flag("--fullscreen", fullscreen, "Fill the whole display");
    program.add_flag("--verbose", verbose, "Show the whole log, not only warnings and errors");
    if (const auto exitCode = parseCommandLine(program, argc, argv)) return *exitCode;
    setUpTerminalLog(verbose);

    Game game;
    Window window;
    if (const auto problem = game.prepare(options)) return fail(*problem);
    if (const auto problem = window.open(options.size, fullscreen)) return fail(*problem);
    engine::audio().setDevice(engine::openSoundCard());
    if (!game.launch()) return fail("the game could not start");
    window.run(game);
    engine::audio().setDevice(nullptr);
    return 0;
}
