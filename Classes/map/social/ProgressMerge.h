#pragma once

#include <vector>

#include "Classes/online/Records.h"

struct MergeOutcome {
    // What the device has and the server lacks, to be sent under `resetVersion`.
    std::vector<buSLevelData> upload;
    int resetVersion = 0;
    // Whether the progress on the device is now another.
    bool changed = false;
    // Whether that is because the player has started over on another device.
    bool adoptedReset = false;
};

// Merges the server's record of the current player into the store and the wallet.
//
// With equal reset counters the better score of each level wins, and brings its stars. A device that is behind adopts
// the server's counter and levels; one that is ahead takes no level and offers all of its own.
MergeOutcome MergeProgress(buSMyLevelsData server);
