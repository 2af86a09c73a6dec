#pragma once

#include <string>
#include <vector>

#include "desktop/shell/Pacer.h"
#include "tools/dev/Simulation.h"
#include "tools/dev/bench/Recorder.h"

// What a stretch of play has cost. Times are in milliseconds.
struct Readings {
    // For each tick, the processor time of the game's thread: of the tick alone, and together with putting its frame
    // together, which includes any decoding, uploading and rendering of text.
    std::vector<double> ticks;
    std::vector<double> work;
    // For each frame that was also turned into pixels: the time on the clock from the start of its tick to its last
    // pixel, the processor time of all threads meanwhile, and the time on the clock for its recorded vertices alone.
    std::vector<double> frames;
    std::vector<double> framesCpu;
    std::vector<double> replays;
    // The most in any frame.
    int drawCalls = 0;
    float overdraw = 0;
    int mapTiles = 0;
    // The dearest frame without its pixels: in the game thread's processor time, and on the clock, which counts what
    // the thread waited for too.
    double worstWork = 0;
    double worstWorkClock = 0;
    // Where the frame with the most overdraw, and the dearest one, came: the screen, the level, the popup and the tick.
    std::string overdrawAt;
    std::string worstAt;
};

// A change of scene through the stage curtain, on the clock, in milliseconds; negative for what did not come.
struct Change {
    // From the tick at which the cloth's closing time is over and the new scene is asked to build, to the first frame
    // that shows the cloth risen from its shut place.
    double shut = -1;
    // From the start of the change, such as a tap on a level's Play, to the first frame that shows any of the new
    // scene.
    double change = -1;
};

// The room that the readings' records take, in megabytes: the bench's own, not the game's.
double recordMegabytes(const Readings& readings);

// Draws and measures every tick of a simulation, for as long as it lives.
class Meter {
public:
    // One frame in `paintEvery` becomes pixels on `device`; with 0, none does.
    Meter(Simulation& game, engine::Renderer& device, int paintEvery);
    ~Meter();

    // The readings since the last call.
    Readings take() { return std::exchange(m_readings, {}); }
    // Takes and touches room now for the readings of so many ticks, so that the memory that they fill later is not
    // counted as the game's.
    void makeRoom(std::size_t ticks);

    // From now on it ticks and draws as the window does, on the clock, with every drawn frame turned into pixels and
    // pictures decoded at the loader's own pace, until `endPaced`, which answers the change of scene met meanwhile.
    void beginPaced();
    Change endPaced();

private:
    void tick();
    void pacedTick();
    // Follows the change of scene after a tick, or after a frame that was shown at `shownAt`.
    void follow(double tickStart, double shownAt);
    void paint(double tickTime, double tickCpu);

    Simulation& m_game;
    engine::Renderer& m_device;
    int m_paintEvery;
    Recorder m_recorder;
    Readings m_readings;

    bool m_paced = false;
    Pacer m_pacer;
    int m_ticksOwed = 0;
    double m_lastLoop = 0;
    double m_nextLoop = 0;
    double m_pacedFrom = 0;
    double m_loadedAt = -1;
    Change m_change;
};

// The memory that the process has in use, in megabytes.
double residentMegabytes();

// What is in the memory, in megabytes.
struct Memory {
    // All that the game holds from the allocator, the textures' pixels among it when there is no graphics card.
    double heap = 0;
    // The pages of free blocks that the allocator keeps for later: what giving them back takes off the memory in use.
    double kept = 0;
    // The pixels of the textures in the cache.
    double textures = 0;
};

// Gives the kept pages back to measure them: read the memory in use before.
Memory memoryHeld();
