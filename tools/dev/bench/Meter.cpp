/*
 * Measures what play costs by taking over both the simulation's tick and the renderer. An ordinary
 * tick runs the director, draws the scene tree into a recorder and notes processor time, draw
 * calls and overdraw; some ticks are then also painted on the real device, once by the game's own
 * drawing and once from the record. In paced mode the ticks follow the clock instead, and a change
 * of scene through the curtain is timed. Costs gather in one set of readings until it is taken,
 * while memory is asked for separately.
 */
#include "tools/dev/bench/Meter.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <thread>

#include <fmt/core.h>

#include "Classes/foundation/widgets/LoadingTransition.h"
#include "engine/core/Heap.h"
#include "engine/render/Canvas.h"
#include "engine/render/Offscreen.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tools/dev/GameState.h"

using namespace engine;

namespace {

constexpr double kMegabyte = 1 << 20;

class Stopwatch {
public:
    explicit Stopwatch(clockid_t clock) : m_clock(clock), m_start(now()) {}
    double milliseconds() const { return now() - m_start; }

private:
    double now() const {
        timespec time{};
        clock_gettime(m_clock, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    }

    // Declared before the start time, since members are initialised in this order and the first
    // reading already needs the clock.
    clockid_t m_clock;
    double m_start;
};

double nowMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

int mapTilesHeld() {
    const auto isTile = [](const auto& entry) {
        return entry.first.starts_with("map_") && entry.first.ends_with(".jpg");
    };
    return static_cast<int>(std::ranges::count_if(textures().all(), isTile));
}

std::string placeInGame(long tick) {
    const std::vector<StateValue> state = gameState();
    return fmt::format("{} {} {} {}", stateValue(state, "scene").value_or(""), stateValue(state, "level").value_or(""),
                       stateValue(state, "popup").value_or(""), tick);
}

}  // namespace

// The tick hook captures `this`, and the game and the device are held by reference, so both must
// outlive the meter.
Meter::Meter(Simulation& game, Renderer& device, int paintEvery)
    : m_game(game), m_device(device), m_paintEvery(paintEvery), m_recorder(device) {
    setRenderer(&m_recorder);
    game.replaceTick([this] { tick(); });
}

Meter::~Meter() {
    m_game.replaceTick(nullptr);
    setRenderer(&m_device);
}

void Meter::makeRoom(std::size_t ticks) {
    for (std::vector<double>* values : {&m_readings.ticks, &m_readings.work}) {
        // Growing writes zeros into the new room, so that real pages stand behind it, and
        // shrinking keeps the capacity. The room leaves with the readings when they are taken, so
        // it has to be made again after that.
        values->resize(values->size() + ticks);
        values->resize(values->size() - ticks);
    }
}

void Meter::beginPaced() {
    m_game.leaveLoaderAlone(true);
    m_paced = true;
    m_pacer = {};
    m_ticksOwed = 0;
    // With the next loop due at once, the first paced tick does not sleep.
    m_pacedFrom = m_lastLoop = m_nextLoop = nowMilliseconds();
    m_loadedAt = -1;
    m_change = {};
}

Change Meter::endPaced() {
    m_game.leaveLoaderAlone(false);
    m_paced = false;
    return m_change;
}

// As the window's loop: the ticks that the time since the last loop is worth, then one frame, then a sleep.
void Meter::pacedTick() {
    constexpr double kMillisecondsASecond = 1e3;
    // Each call runs a single tick, so a loop worth three ticks spans three calls: the first two
    // return after their tick and the third draws. A loop worth no tick sleeps again.
    while (m_ticksOwed == 0) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(m_nextLoop - nowMilliseconds()));
        const double now = nowMilliseconds();
        m_ticksOwed = m_pacer.ticksFor((now - std::exchange(m_lastLoop, now)) / kMillisecondsASecond);
        m_nextLoop = now + m_pacer.secondsToNextTick() * kMillisecondsASecond;
    }
    const double tickStart = nowMilliseconds();
    const Stopwatch thread(CLOCK_THREAD_CPUTIME_ID);
    director().tick();
    m_readings.ticks.push_back(thread.milliseconds());
    follow(tickStart, -1);
    if (--m_ticksOwed > 0) {
        m_readings.work.push_back(thread.milliseconds());
        return;
    }
    drawTree(director().runningScene(), &director().overlay());
    // Read before the replay, so that turning the vertices into pixels is not counted as work.
    m_readings.work.push_back(thread.milliseconds());
    m_recorder.replay();
    awaitOffscreenFrame();
    follow(tickStart, nowMilliseconds());
}

// Runs twice in a paced tick that draws: first with a negative `shownAt`, only to catch the end of
// loading, then with the time of the frame. A time is set only while it is negative, so the first
// match stands. If loading is seen in a tick begun at 500 and the cloth is first shown rising at
// 640, `shut` is 140.
void Meter::follow(double tickStart, double shownAt) {
    const auto* curtain = dynamic_cast<const LoadingTransition*>(director().runningScene());
    if (!curtain) return;
    if (m_loadedAt < 0 && curtain->HasLoaded()) m_loadedAt = tickStart;
    if (shownAt < 0) return;
    if (m_change.shut < 0 && m_loadedAt >= 0 && curtain->IsRising()) m_change.shut = shownAt - m_loadedAt;
    if (m_change.change < 0 && curtain->ShowsIncoming()) m_change.change = shownAt - m_pacedFrom;
}

void Meter::tick() {
    if (m_paced) return pacedTick();
    const Stopwatch wall(CLOCK_MONOTONIC), thread(CLOCK_THREAD_CPUTIME_ID);
    director().tick();
    // Both times of the tick are read before the drawing into the recorder, because `paint` adds
    // the cost of its own drawing to the tick alone.
    const double tickCpu = thread.milliseconds();
    const double tickTime = wall.milliseconds();
    const Canvas::Figures figures = drawTree(director().runningScene(), &director().overlay());
    const double work = thread.milliseconds();
    m_readings.worstWorkClock = std::max(m_readings.worstWorkClock, wall.milliseconds());
    if (work > m_readings.worstWork) {
        m_readings.worstWork = work;
        m_readings.worstAt = placeInGame(m_game.ticks());
    }
    m_readings.work.push_back(work);
    m_readings.ticks.push_back(tickCpu);

    m_readings.drawCalls = std::max(m_readings.drawCalls, figures.drawCalls);
    if (figures.overdraw > m_readings.overdraw) {
        m_readings.overdraw = figures.overdraw;
        m_readings.overdrawAt = placeInGame(m_game.ticks());
    }
    m_readings.mapTiles = std::max(m_readings.mapTiles, mapTilesHeld());
    if (m_paintEvery > 0 && m_game.ticks() % m_paintEvery == 0) paint(tickTime, tickCpu);
}

void Meter::paint(double tickTime, double tickCpu) {
    const auto asTheGameDoes = [&] {
        const Stopwatch wall(CLOCK_MONOTONIC), process(CLOCK_PROCESS_CPUTIME_ID);
        // The tick has been drawn for the record already, and the game draws it once: so this drawing begins the wait
        // to give back again rather than end it, or memory would go back sooner than in the game, even mid-scroll.
        if (heap::isGivingBackDue()) heap::giveBackSoon();
        // Drawing straight to the device leaves the record untouched for a replay that may still
        // follow. The recorder must be back in place before the next tick draws.
        setRenderer(&m_device);
        director().draw();
        setRenderer(&m_recorder);
        awaitOffscreenFrame();
        m_readings.frames.push_back(tickTime + wall.milliseconds());
        m_readings.framesCpu.push_back(tickCpu + process.milliseconds());
    };
    const auto fromTheRecord = [&] {
        const Stopwatch wall(CLOCK_MONOTONIC);
        m_recorder.replay();
        awaitOffscreenFrame();
        m_readings.replays.push_back(wall.milliseconds());
    };
    // Whichever goes second finds the caches warm, so they take turns.
    const bool recordFirst = m_readings.frames.size() % 2 == 0;
    if (recordFirst) fromTheRecord();
    asTheGameDoes();
    if (!recordFirst) fromTheRecord();
}

double recordMegabytes(const Readings& readings) {
    double bytes = 0;
    for (const std::vector<double>* values :
         {&readings.ticks, &readings.work, &readings.frames, &readings.framesCpu, &readings.replays}) {
        // Capacity rather than size, so room made ahead counts too: 131072 values of 8 bytes are 1
        // MB.
        bytes += static_cast<double>(values->capacity() * sizeof(double));
    }
    return bytes / kMegabyte;
}

double residentMegabytes() {
    double allPages = 0, residentPages = 0;
    // The first two fields are the total and the resident pages. With pages of 4096 bytes, 25600
    // resident ones make 100 MB; if the file cannot be read, the answer is 0.
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * static_cast<double>(getpagesize()) / kMegabyte;
}

Memory memoryHeld() {
    constexpr double kBytesAPixel = 4;
    double pixels = 0;
    for (const auto& entry : textures().all()) pixels += entry.second->size().width * entry.second->size().height;
    const double before = residentMegabytes();
    heap::giveBackNow();
    return {static_cast<double>(heap::bytesInUse()) / kMegabyte, before - residentMegabytes(),
            pixels * kBytesAPixel / kMegabyte};
}
