#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/storage/StoreFormat.h"

// Runs the engine undrawn, on a simulated clock and with a pinned seed. A test fails if it leaves a logged error that
// it has not taken with `takeErrors`. Each case needs a process of its own, which CTest gives it.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Makes a scene of `content` the running one, with one tick.
    engine::Scene& show(engine::Node* content = nullptr);

    void tick(int count = 1);
    void wait(float seconds);
    // Ticks until the condition holds. Answers false if it does not within the time.
    bool waitUntil(const std::function<bool()>& condition, float seconds = 30);

    // These go the real way, through the director. `tap`, `drag` and `press` end with a tick.
    void touch(engine::TouchPhase phase, engine::Point at);
    void tap(engine::Point at);
    void tap(const engine::Node* node);
    void drag(engine::Point from, engine::Point to, int ticks = 10);
    void press(engine::Key key);

    // Draws the running scene offscreen. It is slow: use it at checkpoints.
    engine::Image screenshot();

    // The errors logged since the last call.
    std::vector<std::string> takeErrors();
    // The warnings logged since the last call.
    std::vector<std::string> takeWarnings();
    // Whether a message of any level has held `text`.
    bool logged(std::string_view text) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// A pixel of a screenshot, counted from the bottom left as the game's coordinates are.
engine::Rgb colorAt(const engine::Image& screen, int x, int y);

// Writes a value of any kind into the program's store under the key, as a hand may.
void writeStored(std::string_view key, const engine::StoredValue& value);
