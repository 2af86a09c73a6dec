/*
 * Reads a script line by line, finds the command whose form fits and runs it. `playScript` strips
 * comments and splits the words, `playLine` launches the game if need be and picks the command,
 * and `match` checks the words and extracts the arguments. The first line decides how the game is
 * launched: "progress" grants levels beforehand, while any other command launches it as it is.
 */
#include "tools/dev/script/Script.h"

#include <fmt/core.h>

#include <charconv>
#include <iterator>
#include <sstream>

#include "Classes/levels/LevelCase.h"
#include "engine/core/Log.h"
#include "tools/dev/GameState.h"
#include "tools/dev/script/Command.h"

namespace {

using Words = std::vector<std::string>;

// Room for years in seconds, and still an int.
constexpr double kLargestNumber = 1e9;

std::optional<double> parseNumber(const std::string& word) {
    double value = 0;
    // from_chars does not accept a leading plus, so it is skipped: "+5" reads as 5.
    const auto [end, error] = std::from_chars(word.data() + word.starts_with('+'), word.data() + word.size(), value);
    // The whole word must be used up, so "12px" is no number. The limit also turns away "inf" and
    // "nan", and keeps the cast in `wholeNumberOf` within an int.
    const bool isNumber = error == std::errc() && end == word.data() + word.size() && std::abs(value) <= kLargestNumber;
    return isNumber ? std::optional(value) : std::nullopt;
}

Words wordsOf(std::string_view text) {
    std::istringstream stream{std::string(text)};
    return {std::istream_iterator<std::string>(stream), {}};
}

// The line's arguments, if it has that form.
std::optional<Words> match(std::string_view form, const Words& line) {
    const Words pattern = wordsOf(form);
    if (pattern.size() != line.size()) return std::nullopt;
    Words arguments;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool isLiteral = std::islower(pattern[i][0]);
        if (isLiteral ? line[i] != pattern[i] : pattern[i][0] == '#' && !parseNumber(line[i])) return std::nullopt;
        if (!isLiteral) arguments.push_back(line[i]);
    }
    return arguments;
}

std::vector<Command> allCommands() {
    std::vector<Command> commands;
    // The order matters, as the first form that fits wins. "tap swap" also fits "tap WIDGET", so
    // the level commands have to come before the basic ones.
    for (const auto& topic : {levelCommands(), basicCommands(), mapCommands(), onlineCommands(), comicCommands()})
        commands.insert(commands.end(), topic.begin(), topic.end());
    return commands;
}

Problem playLine(Simulation& game, const Words& line) {
    const auto beforeGate = match("progress #N before gate", line);
    if (const auto levels = beforeGate ? beforeGate : match("progress #N", line)) {
        // Progress is granted before the launch, so it cannot be set once the game runs.
        if (game.isLaunched()) return "only the first command may set the progress";
        const int won = wholeNumberOf(levels->front());
        if (won < 0 || won > LevelCase::kLevelCount) return "there is no such level";
        game.grantProgress(won, !beforeGate);
        return game.launch();
    }
    if (const Problem problem = game.isLaunched() ? std::nullopt : game.launch()) return problem;
    for (const Command& command : allCommands()) {
        if (const auto arguments = match(command.form, line)) return command.run(game, *arguments);
    }
    return "no command has that form";
}

}  // namespace

double numberOf(const std::string& argument) {
    // The 0 does not arise for a "#" argument, since `match` has already parsed the same word.
    return parseNumber(argument).value_or(0);
}

Problem playScript(Simulation& game, std::istream& script, bool keepGoing) {
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        ++number;
        // Without a "#" `find` gives npos, and substr then keeps the whole line.
        const Words words = wordsOf(line.substr(0, line.find('#')));
        if (words.empty()) continue;

        Problem problem = playLine(game, words);
        std::fflush(stdout);
        if (!problem && !keepGoing && engine::log::errorCount() > 0) problem = "the game logged an error";
        // `number` counts blank and comment lines too, so it agrees with the script as an editor
        // shows it.
        if (problem) return fmt::format("line {}: {}: {}\n{}", number, line, *problem, gameStateJson());
    }
    return script.bad() ? Problem("the script cannot be read") : std::nullopt;
}
