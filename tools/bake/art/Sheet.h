#pragma once

#include "tools/bake/art/Picture.h"

namespace bake {

// Frames that are packed into one image.
struct Sheet {
    // Without an ending: it bakes to NAME.png and NAME.plist.
    std::string name;
    // Pixels a unit.
    double density = 1;
    // Whether the clear margins of frames are left out of the image. Their sizes stay the same either way.
    bool trim = true;
    std::vector<Picture> frames;
};

Job sheetJob(std::string source, Sheet sheet);

}  // namespace bake
