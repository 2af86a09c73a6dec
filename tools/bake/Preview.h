#pragma once

#include "tools/bake/core/Plan.h"

namespace bake {

struct PreviewOptions {
    // Only pictures whose names hold this text.
    std::string only;
    double zoom = 1;
    // The colour behind the pictures, as SVG writes it.
    std::string ground = "#6f6790";
};

// Runs the plan's jobs and gives a PNG that shows each baked picture and frame over its name and size.
// What goes wrong is added to the plan's problems.
std::string contactSheet(Plan& plan, const PreviewOptions& options);

}  // namespace bake
