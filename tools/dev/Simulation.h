#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/shell/Game.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"

// Why something could not be done, or nothing when it was.
using Problem = std::optional<std::string>;

// The real game with no window, on a simulated clock, driven through the real input path. There is one in a process.
// The same seed and the same input give the same run.
class Simulation {
public:
    // How long anything is waited for, in simulated seconds.
    static constexpr float kPatience = 120;

    Simulation();
    ~Simulation();

    // Without a data folder in the options it makes a fresh one, which goes with this object.
    Problem prepare(GameOptions options, long seed);
    // Stores levels 1 to `levels` as won, and may open the world of the next. Call it before `launch`.
    void grantProgress(int levels, bool opensNextWorld = true);
    // Makes an account on the built-in services that has won so many levels, each with that score.
    Problem addFriend(const std::string& name, int levels, int score);
    Problem launch();
    bool isLaunched() const { return m_launched; }
    Game& game() { return *m_game; }

    // Pictures and replies that are on their way arrive before each tick, however long they really take, and what was
    // flushed is written before each tick and after it; pictures and writes only at their own pace once the loader is
    // left alone, as in a window.
    void tick(int count = 1);
    void leaveLoaderAlone(bool alone) { m_loaderAlone = alone; }
    // From now on `tick` stands in for the director's, which it must call. Null puts that back.
    void replaceTick(std::function<void()> tick) { m_tick = std::move(tick); }
    long ticks() const { return m_ticks; }
    void wait(float seconds);
    // Answers false if the condition does not come to hold in time.
    bool waitUntil(const std::function<bool()>& condition, float seconds = kPatience);

    // Each of these takes a few ticks, as a hand does.
    void tap(engine::Point at);
    void drag(engine::Point from, engine::Point to, int ticks = 12);
    void press(engine::Key key);
    // Puts the game in the background for so long, and brings it back.
    void goAway(double seconds);

    // Waits out the start-up and opens the level as the map does, on a `screen` of the caller's if one is given.
    // Returns when the curtain has opened.
    Problem openLevel(int level, const std::function<engine::Ref<engine::Scene>()>& screen = {});

private:
    std::string m_freshFolder;
    std::unique_ptr<Game> m_game;
    std::function<void()> m_tick;
    bool m_launched = false;
    bool m_loaderAlone = false;
    long m_ticks = 0;
};
