#pragma once

// Turns real time into the game's fixed ticks.
class Pacer {
public:
    // The ticks to run now that `seconds` more have passed. After a stall, such as the building of a scene, the lost
    // time is dropped, so that the animation does not jump.
    int ticksFor(double seconds);
    double secondsToNextTick() const;

private:
    double m_owed = 0;
};
