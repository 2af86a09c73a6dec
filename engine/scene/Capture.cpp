/*
 * Draws one frame with the offscreen renderer and reads it back as an image, taking either what
 * the director would draw, overlay included, or a single tree of nodes.
 */
#include "engine/scene/Capture.h"

#include "engine/render/Offscreen.h"
#include "engine/scene/Director.h"

namespace engine {

Image captureScreen() {
    SdlRenderer* offscreen = offscreenRenderer(windowSize());
    if (!offscreen) return {};
    director().draw();
    return readBack(*offscreen, windowSize());
}

Image capture(Node& root) {
    SdlRenderer* offscreen = offscreenRenderer(windowSize());
    if (!offscreen) return {};
    drawTree(&root);
    return readBack(*offscreen, windowSize());
}

}  // namespace engine
