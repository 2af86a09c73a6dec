/*
 * Runs the engine by hand around one test: simulated clock, pinned seed, and input given straight
 * to the director. Time moves only in `tick`, and `show`, `wait`, `waitUntil`, `tap`, `drag` and
 * `press` are all built on it. Log messages come in through a sink and gather in a state under a
 * mutex, which the destructor goes through for errors that the test did not take.
 */
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Capture.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/Store.h"

using namespace engine;

namespace {

// Noon on 1 June 2025, UTC.
constexpr std::int64_t kStartTime = 1'748'779'200'000;

}  // namespace

// The log sink holds a bare pointer to this, so it must outlive the sink. `messages` is never
// emptied: `logged` still finds an error after `takeErrors` has handed it over.
struct EngineTest::State {
    std::mutex mutex;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

EngineTest::EngineTest() : m_state(std::make_unique<State>()) {
    clock::simulateFrom(kStartTime);
    random::pinSeed(1);
    log::setSink([state = m_state.get()](log::Level level, std::string_view message) {
        const std::lock_guard lock(state->mutex);
        state->messages.emplace_back(message);
        if (level == log::Level::Error) state->errors.emplace_back(message);
        if (level == log::Level::Warning) state->warnings.emplace_back(message);
    });
}

// The order matters. The director shuts down while the sink still listens, so errors logged on the
// way out fail the test too, and the sink goes before the state that it points to.
EngineTest::~EngineTest() {
    director().shutDown();
    log::setSink(nullptr);
    for (const std::string& error : takeErrors()) ADD_FAILURE() << "logged error: " << error;
}

Scene& EngineTest::show(Node* content) {
    const auto scene = Scene::create(content);
    director().replaceScene(scene);
    tick();
    return *scene;
}

void EngineTest::tick(int count) {
    for (int i = 0; i < count; ++i) {
        // Background loads and writes are waited for around the director's tick, so that what a
        // test sees does not hang on how fast other threads run.
        textures().awaitBackgroundLoads();
        store().awaitWrites();
        director().tick();
        store().awaitWrites();
        credentials::awaitWrites();
    }
}

void EngineTest::wait(float seconds) {
    tick(static_cast<int>(std::lround(seconds * kTicksPerSecond)));
}

bool EngineTest::waitUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first tick and again after the last: with time for 2
    // ticks it is tested 3 times. One that already holds costs no tick.
    for (auto left = std::lround(seconds * kTicksPerSecond); !condition(); --left) {
        if (left <= 0) return false;
        tick();
    }
    return true;
}

void EngineTest::touch(TouchPhase phase, Point at) {
    director().input().touch(phase, at);
}

void EngineTest::tap(Point at) {
    // With no ticks between, the loop in `drag` is skipped, and with it the division by `ticks`.
    // Both phases then arrive before the one closing tick.
    drag(at, at, 0);
}

void EngineTest::tap(const Node* node) {
    ASSERT_NE(node, nullptr);
    tap(node->localToWindow(node->contentSize().centre()));
}

void EngineTest::drag(Point from, Point to, int ticks) {
    touch(TouchPhase::Began, from);
    for (int i = 1; i <= ticks; ++i) {
        tick();
        // A drag from x = 0 to x = 100 in 10 ticks moves to 10, 20 and so on up to 100, so the
        // last move is already at `to`.
        touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(ticks)));
    }
    touch(TouchPhase::Ended, to);
    tick();
}

void EngineTest::press(Key key) {
    director().input().key(key);
    tick();
}

Image EngineTest::screenshot() {
    return captureScreen();
}

Rgb colorAt(const Image& screen, int x, int y) {
    // Rows are stored from the top: in an image 1280 high, y = 0 reads row 1279.
    const std::uint8_t* pixel = screen.at(x, screen.height - 1 - y);
    return {pixel[0], pixel[1], pixel[2]};
}

std::vector<std::string> EngineTest::takeErrors() {
    const std::lock_guard lock(m_state->mutex);
    return std::exchange(m_state->errors, {});
}

std::vector<std::string> EngineTest::takeWarnings() {
    const std::lock_guard lock(m_state->mutex);
    return std::exchange(m_state->warnings, {});
}

bool EngineTest::logged(std::string_view text) const {
    const std::lock_guard lock(m_state->mutex);
    return std::ranges::any_of(m_state->messages, [&](const auto& line) { return line.find(text) != line.npos; });
}

void writeStored(std::string_view key, const engine::StoredValue& value) {
    std::visit(
        [key](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            // The held type must match exactly, so that an int is not written as a bool or a
            // double. What is none of the three goes in as text.
            if constexpr (std::is_same_v<Held, bool>) {
                engine::store().writeBool(key, held);
            } else if constexpr (std::is_same_v<Held, int>) {
                engine::store().writeInt(key, held);
            } else if constexpr (std::is_same_v<Held, double>) {
                engine::store().writeDouble(key, held);
            } else {
                engine::store().writeText(key, held);
            }
        },
        value);
}
