#pragma once

#include "tools/bake/art/Image.h"
#include "tools/bake/core/Plan.h"

namespace bake {

// A picture that is ready to be drawn: a loose file, or a frame of a sheet.
struct Picture {
    std::string name;
    // In units.
    double width = 0;
    double height = 0;
    // A complete document, whose view box is stretched over the picture.
    std::string svg;
    // Whether it is meant to come out wholly clear.
    bool blank = false;
    int line = 0;
    // For a frame: how far the picture reaches beyond the frame's box on every side. The width and height include it.
    // In units, and a whole number of the sheet's pixels.
    double bleed = 0;

    // At `density` pixels a unit, rounded up, and then `scale` times as many pixels each way. It is a problem when
    // nothing is drawn and the picture is not blank.
    Image render(double density, Problems& problems, int scale = 1) const;
    // All that the rendered pixels depend on, for a job's recipe.
    std::string recipe() const;
};

// The jobs that write a loose ".png" or ".jpg" under the picture's name into each picture folder, at the folder's
// scale.
void addPictureJobs(Plan& plan, const std::string& source, const Picture& picture);

}  // namespace bake
