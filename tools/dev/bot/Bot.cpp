#include "tools/dev/bot/Bot.h"

#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "engine/scene/Director.h"
#include "tools/dev/GameState.h"
#include "tools/dev/bot/Invariants.h"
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

class Bot {
public:
    Bot(Simulation& game, ArcadeLevelLayer& level) : m_game(game), m_level(&level), m_invariants(level) {}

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
        if (problem || !m_level->GetRules()->GetCannonShotsWin()) return problem;
        // The mines that are left explode before the win is reported.
        const float longest = m_invariants.longestWin();
        const long start = m_game.ticks();
        if (!m_game.waitUntil([] { return director().isChangingScene(); })) return "the win does not end";
        return m_invariants.checkWon(static_cast<float>(m_game.ticks() - start) / kTicksPerSecond, longest);
    }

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
        Plan plan = planShot(*m_level, true);
        if (plan.swap || plan.arm != BoostTypes::None) {
            Problem problem =
                tapButton(m_game, plan.swap ? m_level->GetSwapButton() : m_level->GetBoostButton(plan.arm));
            if (!problem) problem = settle({});
            if (problem) return problem;
            plan = planShot(*m_level, false);
        }
        const Turn turn{.fired = 1, .boosted = m_level->GetRules()->GetCurrentBoost() != BoostTypes::None};
        const int shots = m_level->GetShotsLeft();
        // The rules refuse a shot whose cell is taken, which a hair's breadth can decide.
        for (int refusals = 0; refusals < kMostRefusals; ++refusals) {
            const double nudge = std::copysign(refusals * kNudgeDegrees, plan.degrees);
            if (const Problem problem = shoot(m_game, plan.degrees - nudge)) return problem;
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

    Simulation& m_game;
    Ref<ArcadeLevelLayer> m_level;
    Invariants m_invariants;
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

Problem playLevel(Simulation& game, std::optional<int> shots) {
    game.waitUntil([] { return !director().isChangingScene(); });
    // A shot that is under way is not the bot's to account for.
    game.waitUntil([] { return !runningLevel() || runningLevel()->HasEnded() || isAtRest(); }, kLongestTurn);
    ArcadeLevelLayer* level = runningLevel();
    return level ? Bot(game, *level).play(shots) : "no level is running";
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
