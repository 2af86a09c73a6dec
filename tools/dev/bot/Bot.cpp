#include "tools/dev/bot/Bot.h"

#include <fmt/core.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <tuple>

#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/storage/Store.h"
#include "tools/dev/GameState.h"
#include "tools/dev/bot/BoardModel.h"
#include "tools/dev/bot/Fork.h"
#include "tools/dev/bot/Invariants.h"
#include "tools/dev/bot/Judgement.h"
#include "tools/dev/bot/Plan.h"

using namespace engine;

namespace {

// From the cannon to the finger, as a share of the window's width.
constexpr float kAimReach = 0.45f;
// Recoils and mines go on for a moment after the input has opened.
constexpr float kSettleSeconds = 0.5f;
constexpr float kLongestTurn = 10;
// A shot reaches its cell in this time, and the player may aim again soon after.
constexpr float kLongestFlight = 5;
constexpr float kLongestAfterLanding = 5;
constexpr int kMostRefusals = 8;
// The bot's aim strays by this much more after each refusal.
constexpr double kNudgeDegrees = 1.5;
// The plans that are played out in copies of the game on each turn of a look-ahead.
constexpr std::size_t kPlansForeseen = 6;
// How long, on the clock, a copy is waited for before it is looked at again.
constexpr int kLookAgainMilliseconds = 1000;

// How a copy of the game ended that played a plan to the level's end.
struct Forecast {
    bool faulty = true;
    bool won = false;
    int shotsLeft = 0;
    int dolls = 0;
    float workLeft = 0;
    // What went wrong in a faulty copy: its problem or the first error that it logged.
    char fault[200] = {};

    // Higher is better.
    auto rank() const { return std::tuple(won, won ? shotsLeft : -dolls, -workLeft); }
};

class Bot {
public:
    Bot(Simulation& game, ArcadeLevelLayer& level, const HangLimits& limits = {})
        : m_game(game), m_level(&level), m_invariants(level), m_limits(limits), m_begun(game.ticks()) {}

    // Stops early, after a turn, once `done` holds.
    Problem takeTurns(std::optional<int> shots, const std::function<bool()>& done = {}) {
        Problem problem = settle({});
        for (int taken = 0; !problem && !isOver() && taken != shots && !(done && done()); ++taken) {
            problem = takeTurn();
        }
        return problem;
    }

    Problem play(std::optional<int> shots) {
        Problem problem = takeTurns(shots);
        const bool won = m_level->GetRules()->GetCannonShotsWin();
        if (!problem && m_foreseenShotsToSpare && (!won || m_level->GetShotsLeft() != *m_foreseenShotsToSpare)) {
            return "broken invariant: the game went otherwise than its copy, with the same input";
        }
        if (problem || !won) return problem;
        m_shotsToSpare = m_level->GetShotsLeft();
        // The mines that are left explode before the win is reported.
        const float longest = m_invariants.longestWin();
        const long start = m_game.ticks();
        if (!m_game.waitUntil([] { return director().isChangingScene(); })) return "the win does not end";
        return m_invariants.checkWon(static_cast<float>(m_game.ticks() - start) / kTicksPerSecond, longest);
    }

    // From now on, while the bot's own line is not seen to win, it plays each of its best plans out to the level's
    // end in a copy of the game, and takes the plan whose copy did best.
    void lookAhead() { m_lookingAhead = true; }
    int shotsToSpare() const { return m_shotsToSpare; }

private:
    bool isOver() const {
        return m_level->HasEnded() || m_level->IsOfferUp() || m_level->GetRules()->GetCannonShotsWin();
    }

    bool isReady() const { return (isOver() && !m_level->IsOfferUp()) || isAtRest(); }

    // Waits until the player could act again, and reads through a lesson if there is one.
    Problem settle(Turn turn) {
        const auto ready = [&] { return isReady(); };
        if (!m_game.waitUntil(ready, kLongestTurn)) return "the input stays locked";
        if (const auto lessonButton = placeOfWidget("play_btn"); lessonButton && BasePopUp::GetTopOpen()) {
            m_game.tap(*lessonButton);
        }
        m_game.wait(kSettleSeconds);
        if (!m_game.waitUntil(ready, kLongestTurn)) return "the input stays locked";
        return isOver() && !m_level->IsOfferUp() ? Problem() : m_invariants.checkAtRest(turn);
    }

    Problem takeTurn() {
        if (static_cast<double>(m_game.ticks() - m_begun) > m_limits.levelSeconds * kTicksPerSecond) {
            return fmt::format("a hang: the level does not end in {} s of the game's time", m_limits.levelSeconds);
        }
        return m_lookingAhead ? takeForeseenTurn() : takePlainTurn();
    }

    Problem takePlainTurn() {
        Plan plan = planShot(*m_level, true);
        if (plan.swap || plan.arm != BoostTypes::None) {
            if (const Problem problem = changeBall(plan)) return problem;
            plan = planShot(*m_level, false);
        }
        return fire(plan);
    }

    Problem changeBall(const Plan& plan) {
        const Problem problem =
            tapButton(m_game, plan.swap ? m_level->GetSwapButton() : m_level->GetBoostButton(plan.arm));
        return problem ? problem : settle({});
    }

    Problem fire(const Plan& plan) {
        const Turn turn{.fired = 1, .boosted = m_level->GetRules()->GetCurrentBoost() != BoostTypes::None};
        const int shots = m_level->GetShotsLeft();
        // The rules refuse a shot whose cell is taken, which a hair's breadth can decide.
        for (int refusals = 0; refusals < kMostRefusals; ++refusals) {
            const double nudge = std::copysign(refusals * kNudgeDegrees, plan.degrees);
            if (plan.cell >= 0) {
                m_game.tap(placeOfCell(*m_level, plan.cell));
            } else if (const Problem problem = shoot(m_game, plan.degrees - nudge)) {
                return problem;
            }
            if (!m_level->GetRules()->GetIfTouched()) continue;
            // The counter drops as the shot lands.
            const auto landed = [&] { return m_level->GetShotsLeft() != shots || isOver(); };
            if (!m_game.waitUntil(landed, kLongestFlight)) return "the shot does not land";
            if (!m_game.waitUntil([&] { return isReady(); }, kLongestAfterLanding)) {
                return "the input stays locked after the landing";
            }
            return settle(turn);
        }
        return "the cannon does not fire";
    }

    Problem carryOut(const Plan& plan) {
        if (plan.swap || plan.arm != BoostTypes::None) {
            if (const Problem problem = changeBall(plan)) return problem;
        }
        return fire(plan);
    }

    // The game runs the same in a copy as it will here, so a copy's end is what this line comes to. Its colours are
    // those that the cannon will draw, which a player cannot know.
    Problem takeForeseenTurn() {
        std::vector<std::optional<Plan>> lines;
        // The bot's own line first, once: if it wins, there is nothing to look for.
        if (!m_ownLineForeseen) lines.emplace_back();
        m_ownLineForeseen = true;
        for (const Plan& plan : planShots(*m_level, true, kPlansForeseen)) lines.emplace_back(plan);

        std::vector<Forecast> forecasts = foresee(lines);
        // The same game with the same input: what a copy meets, the real game meets on that line.
        for (const Forecast& forecast : forecasts) {
            if (!forecast.faulty) continue;
            const std::string fault = forecast.fault[0] ? forecast.fault : "it crashed, hung or did not start";
            return "a copy of the game, looking ahead, met a fault: " + fault;
        }
        const auto best = std::ranges::max_element(forecasts, {}, &Forecast::rank);
        const std::size_t chosen = best - forecasts.begin();
        if (best->won) {
            m_lookingAhead = false;
            m_foreseenShotsToSpare = best->shotsLeft;
        }
        return lines[chosen] ? carryOut(*lines[chosen]) : takePlainTurn();
    }

    std::vector<Forecast> foresee(const std::vector<std::optional<Plan>>& lines) {
        std::vector<Forked> copies;
        for (const std::optional<Plan>& line : lines) copies.push_back(startCopy(line));
        std::vector<Forecast> forecasts;
        for (const auto& [copy, pipe] : copies) {
            Forecast forecast;
            std::string hang;
            if (pipe >= 0) {
                hang = awaitForecast(copy, pipe, forecast);
                close(pipe);
            }
            int status = 0;
            if (copy > 0 && waitpid(copy, &status, 0) == copy && ranOutOfProcessorTime(status)) {
                hang = fmt::format("a hang, past {} s of processor time", m_limits.copySeconds);
            }
            if (!hang.empty()) hang.copy(forecast.fault, sizeof forecast.fault - 1);
            forecasts.push_back(forecast);
        }
        return forecasts;
    }

    // Reads what a copy came to, or kills it if it stands still, and then says so.
    std::string awaitForecast(pid_t copy, int pipe, Forecast& forecast) const {
        StillWatch watch(copy, m_limits.stillSeconds);
        pollfd answer{.fd = pipe, .events = POLLIN};
        while (poll(&answer, 1, kLookAgainMilliseconds) == 0) {
            if (watch.hasStoodStill()) {
                kill(copy, SIGKILL);
                forecast = {};
                return fmt::format("a hang, standing still for {} s", m_limits.stillSeconds);
            }
        }
        if (read(pipe, &forecast, sizeof forecast) != sizeof forecast) forecast = {};
        return {};
    }

    Forked startCopy(const std::optional<Plan>& line) {
        const Forked copy = forkWithPipe(1);
        if (copy.child != 0) return copy;
        limitProcessorTime(m_limits.copySeconds);
        // The copy shares the game's data folder, and its saves would meet the game's and those of the other copies.
        store().keepInMemory();
        // The copy's errors go to the real game, which reports them, rather than to standard error.
        std::string firstError;
        log::setSink([&](log::Level level, std::string_view message) {
            if (level == log::Level::Error && firstError.empty()) firstError = message;
        });
        const int errors = log::errorCount();
        m_lookingAhead = false;
        // Turn by turn as the real game will go on, if it takes this line.
        Problem problem = line ? carryOut(*line) : Problem();
        while (!problem && !isOver()) problem = takeTurn();
        Forecast forecast{.faulty = problem.has_value() || log::errorCount() > errors,
                          .won = m_level->GetRules()->GetCannonShotsWin(),
                          .shotsLeft = m_level->GetShotsLeft(),
                          .dolls = m_level->GetDollsLeft(),
                          .workLeft = workLeft(BoardModel(*m_level))};
        const std::string fault = problem ? *problem : firstError;
        fault.copy(forecast.fault, sizeof forecast.fault - 1);
        const bool sent = write(copy.pipe, &forecast, sizeof forecast) == sizeof forecast;
        _exit(sent ? 0 : 1);
    }

    Simulation& m_game;
    Ref<ArcadeLevelLayer> m_level;
    Invariants m_invariants;
    HangLimits m_limits;
    // The tick on which the bot began to play.
    long m_begun;
    bool m_lookingAhead = false;
    bool m_ownLineForeseen = false;
    int m_shotsToSpare = 0;
    // What the copy of the line that was taken came to.
    std::optional<int> m_foreseenShotsToSpare;
};

}  // namespace

ArcadeLevelLayer* runningLevel() {
    auto* level = director().isChangingScene() ? nullptr : director().runningContent<ArcadeLevelLayer>();
    return level && level->IsBuilt() ? level : nullptr;
}

Problem tapButton(Simulation& game, const Node* button) {
    if (!button || !button->isShown()) return "that button is not on the screen";
    game.tap(button->localToWindow(button->contentSize().centre()));
    return std::nullopt;
}

Problem shoot(Simulation& game, double degrees) {
    const ArcadeLevelLayer* level = runningLevel();
    if (!level) return "no level is running";
    const float radians = toRadians(static_cast<float>(degrees));
    game.tap(level->GetCannonPosition() + Point(std::sin(radians), std::cos(radians)) * kAimReach * windowSize().width);
    return std::nullopt;
}

namespace {

ArcadeLevelLayer* levelAtRest(Simulation& game) {
    game.waitUntil([] { return !director().isChangingScene(); });
    // A shot that is under way is not the bot's to account for.
    game.waitUntil([] { return !runningLevel() || runningLevel()->HasEnded() || isAtRest(); }, kLongestTurn);
    return runningLevel();
}

}  // namespace

Problem playLevel(Simulation& game, std::optional<int> shots) {
    ArcadeLevelLayer* level = levelAtRest(game);
    return level ? Bot(game, *level).play(shots) : "no level is running";
}

Problem playToWin(Simulation& game, bool lookingAhead, const HangLimits& limits, int& shotsToSpare) {
    ArcadeLevelLayer* level = levelAtRest(game);
    if (!level) return "no level is running";
    Bot bot(game, *level, limits);
    if (lookingAhead) bot.lookAhead();
    const Problem problem = bot.play(std::nullopt);
    shotsToSpare = bot.shotsToSpare();
    return problem;
}

Problem playToTheEnd(Simulation& game) {
    ArcadeLevelLayer* level = runningLevel();
    return level ? Bot(game, *level).takeTurns(std::nullopt) : "no level is running";
}

Problem playUntil(Simulation& game, const std::function<bool()>& done) {
    ArcadeLevelLayer* level = runningLevel();
    if (!level) return "no level is running";
    if (Problem problem = Bot(game, *level).takeTurns(std::nullopt, done)) return problem;
    return done() ? Problem() : "the level was decided first";
}
