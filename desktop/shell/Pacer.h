#pragma once

// Turns real time into the game's fixed ticks.
class Pacer {
public:
    // The ticks to run now that `seconds` more have passed. After a stall, such as the building of a scene, the lost
    // time is dropped, so that the animation does not jump. A machine on which every frame is that slow still gets
    // several ticks a frame.
    int ticksFor(double seconds);
    double secondsToNextTick() const;

private:
    double m_owed = 0;
    // Whether the last frame took long enough for a stall.
    bool m_slow = false;
};
