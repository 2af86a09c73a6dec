#pragma once

#include "Classes/foundation/shared/RefusedNote.h"

// Switches for trying out variants of the game. They belong to the device, and the game itself never sets them.
class ABTests {
public:
    static ABTests* getInstance() {
        static ABTests instance;
        return &instance;
    }

    // With 0 a shot leaves at the angle of the cannon's picture; with 2 or 3, at the angle last aimed.
    int AimingMethod() const {
        const int percentile = notes::ReadInt("aimType", 0);
        return percentile <= 32 ? 0 : percentile <= 66 ? 2 : 3;
    }
    int GetLevelsTestGroup() const { return notes::ReadBool("UseDiffLevels", false) ? 1 : -1; }
    int ComicsMethod() const { return notes::ReadBool("showComicsAB", false) ? 0 : 2; }
};
