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

// The jobs that write the sheet into each picture folder, with the folder's scale times the sheet's density. A sheet
// that would not fit at that density comes out as dense as fits, and no less dense than its own.
void addSheetJobs(Plan& plan, const std::string& source, const Sheet& sheet);

// A frame as the list that a sheet bakes to gives it.
struct ListedFrame {
    std::string name;
    // Its pixels in the sheet's image.
    Box place;
    // Where those pixels begin in the frame's box, in pixels from its top left corner. A figure's may lie outside it.
    int left = 0;
    int top = 0;
    // The box, in units.
    double width = 0;
    double height = 0;
};

struct FrameList {
    // Pixels a unit.
    double density = 1;
    std::vector<ListedFrame> frames;
};

// Reads NAME.plist, as `addSheetJobs` bakes it.
FrameList readFrameList(const std::string& list);

}  // namespace bake
