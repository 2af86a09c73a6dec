/*
 * Plays the game with random deeds in a forked child and counts a problem, a crash or an abnormal
 * exit as a fault. The child draws into a renderer that makes no pixels, starts the game in a way
 * that the seed decides, and then repeats a deed, a drawing, a short wait and a check by the
 * Watchdog. The parent only waits and reports. The same seed gives the same dice, and the tick of
 * a problem is printed with it.
 */
#include "tools/dev/monkey/Monkey.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "Classes/foundation/economy/Wallet.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Widget.h"
#include "tools/dev/GameState.h"
#include "tools/dev/bot/Bot.h"
#include "tools/dev/bot/Plan.h"
#include "tools/dev/monkey/Watchdog.h"

using namespace engine;

namespace {

// play() casts a remainder of 0, 1 or 2 to this, so the values must stay consecutive from zero.
enum class Start { Offline, Guest, LoggedIn };

constexpr int kFriends = 4;
constexpr int kPocketMoney = 20;
// In seconds, so 30 hours: an absence can run past a whole day.
constexpr int kLongestAbsence = 30 * 3600;

// Lets all the drawing code run, at no cost for pixels.
struct BlindRenderer : Renderer {
    std::unique_ptr<DeviceTexture> upload(const Image&) override { return std::make_unique<DeviceTexture>(); }
    void beginFrame() override {}
    void draw(const DrawCall& call) override {
        if (call.texture) call.texture->onDevice();
    }
};

void collectButtons(Node& node, std::vector<Point>& places) {
    // Returns before the children, since nothing under a hidden node can be seen either.
    if (!node.isVisible()) return;
    const auto* widget = dynamic_cast<Widget*>(&node);
    if (dynamic_cast<MenuItem*>(&node) || (widget && widget->isTouchEnabled())) {
        const Point middle = node.localToWindow(node.contentSize().centre());
        // A button scrolled out of the window is left out, as a tap there could not reach it.
        if (Rect({}, windowSize()).contains(middle)) places.push_back(middle);
    }
    for (const auto& child : node.children()) collectButtons(*child, places);
}

class Monkey {
public:
    Monkey(Simulation& game, long seed) : m_game(game), m_dice(seed) {}

    // Counts simulated ticks, not real time. After each deed it waits up to a random bound between
    // 1 and 128 ticks: an exponent of 3 gives a wait of 0 to 7, an exponent of 0 none at all.
    // Short waits are therefore the most common, though some reach 127.
    Problem play(float minutes) {
        const auto end = m_game.ticks() + static_cast<long>(minutes * 60 * kTicksPerSecond);
        while (m_game.ticks() < end) {
            act();
            director().draw();
            // Mostly the next deed falls in the middle of what this one started.
            m_game.tick(below(1 << below(8)));
            Problem problem = m_watchdog.checkNow();
            // About one turn in 60. The check waits until all is still, so making it each time
            // would keep deeds from interrupting each other.
            if (!problem && below(60) == 0) problem = checkAtRest();
            if (problem) return problem;
        }
        return checkAtRest();
    }

private:
    // Gives 0 to count - 1. The count must not be zero, which is why tapAButton() tests for an
    // empty list first.
    int below(auto count) { return static_cast<int>(m_dice() % count); }
    Point anywhere() {
        return {below(static_cast<int>(windowSize().width)), below(static_cast<int>(windowSize().height))};
    }

    Problem checkAtRest() {
        // A random touch may have left a finger down. It is lifted first, so that the game can
        // come to rest.
        director().input().touch(TouchPhase::Ended, anywhere());
        return m_watchdog.checkAtRest(m_game);
    }

    void act() {
        // How often each deed comes, and the deed.
        const std::pair<int, std::function<void()>> deeds[] = {
            {36, [&] { tapAButton(); }},
            {14, [&] { m_game.tap(anywhere()); }},
            {8, [&] { m_game.drag(anywhere(), anywhere(), 1 + below(20)); }},
            {12, [&] { director().input().touch(static_cast<TouchPhase>(below(3)), anywhere()); }},
            {5, [&] { m_game.press(Key::Back); }},
            {2, [&] { m_game.press(Key::Menu); }},
            {2, [&] { director().input().wheel(anywhere(), static_cast<float>(below(21) - 10)); }},
            {2, [&] { m_game.goAway(below(4) == 0 ? below(kLongestAbsence) : 1); }},
            {1, [&] { Wallet::getInstance()->FoundCoins(below(kPocketMoney), "monkey"); }},
            {18, [&] { playOn(); }},
        };
        // The weights add up to 100, so each draw from 0 to 99 meets a deed. A draw of 40 becomes
        // 4 after the first weight and -10 after the second, which picks the tap anywhere. Whoever
        // changes one weight has to balance it with another.
        int draw = below(100);
        for (const auto& [weight, deed] : deeds) {
            draw -= weight;
            if (draw < 0) return deed();
        }
    }

    void tapAButton() {
        std::vector<Point> places;
        collectButtons(*director().runningScene(), places);
        if (!places.empty()) m_game.tap(places[below(places.size())]);
    }

    // Chance alone would seldom win a level or start the next. The last shot is left unfinished for the next deed.
    void playOn() {
        // The first of these that is on the screen is tapped and ends the deed; shots are planned
        // only when none is there.
        for (const char* onward : {"play_button", "next_btn", "unlock_on", "play_btn"}) {
            if (const auto place = placeOfWidget(onward)) return m_game.tap(*place);
        }
        // Asks for the level anew each time, because it may close while the wait goes on.
        const auto canShoot = [] { return runningLevel() && runningLevel()->IsAtRest(); };
        // One to six shots, fewer if the level goes away or is not ready within 3 seconds.
        for (int shots = 1 + below(6); shots > 0 && runningLevel() && m_game.waitUntil(canShoot, 3); --shots) {
            shoot(m_game, planShot(*runningLevel(), false).degrees);
        }
    }

    Simulation& m_game;
    // The game's own generator is left alone.
    std::mt19937 m_dice;
    Watchdog m_watchdog;
};

Problem play(Simulation& game, GameOptions gameOptions, long seed, const MonkeyOptions& options) {
    // A seed of 7 leaves 1 and starts as a guest. The sign is dropped first, since a negative
    // remainder would match no start.
    const auto start = static_cast<Start>(std::abs(seed) % 3);
    // Offline play that was asked for stays, whatever the seed says.
    gameOptions.online.offline = gameOptions.online.offline || start == Start::Offline;
    if (const Problem problem = game.prepare(gameOptions, seed)) return problem;
    game.grantProgress(options.progress);
    // Two friends stand level with the player and two are one ahead: with a progress of 10 they
    // have 10, 10, 11 and 11.
    for (int i = 0; i < kFriends; ++i) game.addFriend(fmt::format("Friend {}", i), options.progress + i / 2, 1000 * i);
    if (const Problem problem = game.launch()) return problem;
    if (start == Start::LoggedIn) ZivarevEvorir::getInstance()->fbLoginWrapper(kLoginPermissions, [](auto) {});
    return Monkey(game, seed).play(options.minutes);
}

int playAndReport(const GameOptions& gameOptions, long seed, const MonkeyOptions& options) {
    // Static, so that it outlives the game, which is destroyed when this function returns.
    static BlindRenderer blind;
    setRenderer(&blind);
    Simulation game;
    const Problem problem = play(game, gameOptions, seed, options);
    if (problem) fmt::print("at tick {}: {}\n", game.ticks(), *problem);
    // Preparing can fail before the launch, and then there is no game state to print.
    if (game.isLaunched()) fmt::print("{}\n", gameStateJson());
    return problem ? 1 : 0;
}

}  // namespace

// The game runs in a process of its own, so that a crash or a sanitizer's report is counted too.
Problem runMonkey(const GameOptions& game, long seed, const MonkeyOptions& options) {
    const pid_t child = fork();
    // The child must end here, or it would return into main() and report a second time.
    if (child == 0) std::exit(playAndReport(game, seed, options));
    // Stays at -1 if the fork fails, so that a game that never ran is not counted as a success.
    int status = -1;
    if (child > 0) waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) fmt::print("the game died of signal {}\n", WTERMSIG(status));
    fmt::print("{} faults\n", status == 0 ? 0 : 1);
    return status == 0 ? Problem() : "the monkey found a fault";
}
