#pragma once

#include "engine/render/Image.h"

// Drawing with no display, for tests and tools.
namespace engine {

class Node;
class SdlRenderer;

// Starts a renderer that draws into memory, at the window's size, and makes it the current one. Later calls answer
// the same one. Null, and an error logged, when the machine cannot do that.
SdlRenderer* offscreenRenderer();

// Returns when all that has been sent to that renderer has become pixels.
void awaitOffscreenFrame();

// The running scene as the player would see it. Empty when there is no renderer to be had.
Image captureScreen();

// `root` and all below it, on black.
Image capture(Node& root);

}  // namespace engine
