#include "tools/dev/bot/Autoplay.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelsFactory.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "tools/dev/GameState.h"
#include "tools/dev/bot/Bot.h"
#include "tools/dev/bot/Fork.h"

using namespace engine;

namespace {

// How a try's process ends. Anything else is a crash or a sanitizer's report.
enum Outcome { kWon = 0, kLost = 10, kFault = 11 };

// How often the running tries are looked at while none ends.
constexpr timespec kLookAgain{.tv_sec = 0, .tv_nsec = 50'000'000};

struct Try {
    int level;
    int seed;
    bool lookingAhead;
};

// The effects of every try, added up across their processes.
struct SoundTally {
    std::atomic<unsigned> played = 0;
    std::atomic<unsigned> refused = 0;
};

SoundTally& soundTally() {
    static auto* shared =
        new (mmap(nullptr, sizeof(SoundTally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) SoundTally;
    return *shared;
}

void countSounds() {
    soundTally().played += audio().tally().played;
    soundTally().refused += audio().tally().refused;
}

Problem playToTheMap(Simulation& game, Try attempt, const HangLimits& limits, int& shotsToSpare) {
    GameOptions options;
    options.online.offline = true;
    if (Problem failed = game.prepare(options, attempt.seed)) return failed;
    game.grantProgress(attempt.level - 1);
    if (Problem failed = game.launch()) return failed;
    if (Problem failed = game.openLevel(attempt.level)) return failed;
    if (Problem failed = playToWin(game, attempt.lookingAhead, limits, shotsToSpare)) return failed;
    if (const auto decline = placeOfWidget("endgame_button")) game.tap(*decline);
    if (!game.waitUntil([] { return sceneName() == "map" && isAtRest(); })) return "the result did not reach the map";
    return std::nullopt;
}

// Sends the shots to spare of a win to `report`.
Outcome play(Try attempt, const HangLimits& limits, int report) {
    log::setThreshold(log::Level::Error);
    Simulation game;
    int shotsToSpare = 0;
    if (const Problem problem = playToTheMap(game, attempt, limits, shotsToSpare)) {
        log::error("level {}, seed {}: {}", attempt.level, attempt.seed, *problem);
    }
    countSounds();
    if (log::errorCount() > 0) return kFault;
    if (LevelsFactory::getInstance()->GetGreatestLevel() < attempt.level) return kLost;
    return write(report, &shotsToSpare, sizeof shotsToSpare) == sizeof shotsToSpare ? kWon : kFault;
}

struct Process {
    Try attempt;
    // Where the shots to spare come from.
    int report = -1;
    StillWatch watch;
    // Killed for standing still.
    bool stoodStill = false;
};

// Answers a negative id if it cannot.
std::pair<pid_t, Process> startProcess(Try attempt, const HangLimits& limits) {
    const auto [child, report] = forkWithPipe(kFault);
    if (child != 0) return {child, {attempt, report, StillWatch(child, limits.stillSeconds)}};
    limitProcessorTime(limits.trySeconds);
    std::exit(play(attempt, limits, report));
}

// Answers the id of a try, or of a copy that died with its try, that has ended, once one has. A try that stands
// still is killed.
pid_t awaitEnd(std::map<pid_t, Process>& running, int& status) {
    for (;;) {
        const pid_t ended = waitpid(-1, &status, WNOHANG);
        if (ended != 0) return ended;
        for (auto& [child, process] : running) {
            if (!process.stoodStill && process.watch.hasStoodStill()) {
                process.stoodStill = true;
                kill(child, SIGKILL);
            }
        }
        nanosleep(&kLookAgain, nullptr);
    }
}

std::string describeFault(const Process& process, int status, const HangLimits& limits) {
    if (process.stoodStill) {
        return fmt::format("a hang, standing still for {} s", limits.stillSeconds);
    }
    if (ranOutOfProcessorTime(status)) {
        return fmt::format("a hang, past {} s of processor time", limits.trySeconds);
    }
    if (WIFSIGNALED(status)) return strsignal(WTERMSIG(status));
    return WEXITSTATUS(status) == kFault ? "an error, see the log" : "a crash";
}

// The first seed is played as a player would, seeing nothing ahead, unless the options look ahead always.
std::deque<Try> firstTries(const std::string& levels, bool lookingAhead) {
    int first = 1;
    int last = LevelCase::kLevelCount;
    const int given = levels.empty() ? 2 : std::sscanf(levels.c_str(), "%4d-%4d", &first, &last);
    if (given == 1) last = first;
    std::deque<Try> tries;
    if (given < 1 || first < 1 || last > LevelCase::kLevelCount) return tries;
    for (int level = first; level <= last; ++level) tries.push_back({level, 1, lookingAhead});
    return tries;
}

// "level 3", or "levels 3, 5".
std::string nameLevels(std::vector<int> levels) {
    std::ranges::sort(levels);
    return fmt::format("{} {}", levels.size() == 1 ? "level" : "levels", fmt::join(levels, ", "));
}

Problem failure(const std::vector<int>& lost, const std::vector<int>& faulty, int seeds) {
    std::vector<std::string> failures;
    if (!lost.empty()) {
        failures.push_back(fmt::format("{} not won in {} seed{}", nameLevels(lost), seeds, seeds == 1 ? "" : "s"));
    }
    if (!faulty.empty()) failures.push_back(fmt::format("{} with faults", nameLevels(faulty)));
    if (failures.empty()) return std::nullopt;
    return fmt::format("{}", fmt::join(failures, "; "));
}

}  // namespace

Problem autoplay(const AutoplayOptions& options) {
    std::deque<Try> waiting = firstTries(options.levels, options.lookAheadAlways);
    if (waiting.empty()) return fmt::format("--levels takes a range within 1-{}", LevelCase::kLevelCount);
    const std::size_t levels = waiting.size();
    const std::size_t jobs = options.jobs > 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());

    soundTally();
    // The copies that a level's process forks to look ahead die with it, and come here to be reaped.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::map<pid_t, Process> running;
    int won = 0;
    std::vector<int> lost;
    std::vector<int> faulty;
    while (!waiting.empty() || !running.empty()) {
        for (; !waiting.empty() && running.size() < jobs; waiting.pop_front()) {
            auto [child, process] = startProcess(waiting.front(), options.hang);
            if (child < 0) return "cannot start a process";
            running.emplace(child, std::move(process));
        }
        int status = 0;
        const auto ended = running.extract(awaitEnd(running, status));
        if (ended.empty()) continue;

        const auto [level, seed, lookingAhead] = ended.mapped().attempt;
        int shotsToSpare = 0;
        const bool reported = read(ended.mapped().report, &shotsToSpare, sizeof shotsToSpare) == sizeof shotsToSpare;
        close(ended.mapped().report);
        const int outcome = WIFEXITED(status) ? WEXITSTATUS(status) : kFault;
        if (outcome == kWon && reported) {
            ++won;
            fmt::print("level {}: won with seed {} and {} shots to spare\n", level, seed, shotsToSpare);
        } else if (outcome != kLost) {
            faulty.push_back(level);
            fmt::print("level {}: fault with seed {}: {}\n", level, seed,
                       describeFault(ended.mapped(), status, options.hang));
        } else if (seed < options.seeds) {
            // A level lost is played on looking ahead.
            waiting.push_front({level, seed + 1, true});
        } else {
            lost.push_back(level);
            fmt::print("level {}: lost\n", level);
        }
    }
    // None is left but a copy that is dying with its level.
    while (wait(nullptr) > 0 || errno == EINTR) {
    }
    fmt::print("sounds: {} played, {} refused\n", soundTally().played.load(), soundTally().refused.load());
    fmt::print("won {} of {} levels, {} faults\n", won, levels, faulty.size());
    return failure(lost, faulty, options.seeds);
}
