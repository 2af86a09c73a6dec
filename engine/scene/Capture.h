#pragma once

#include "engine/render/Image.h"

// Pictures of the game drawn with no display, for tests and tools. Both draw with the offscreen renderer, which they
// start at the window's size if need be, and are empty when there is none to be had.
namespace engine {

class Node;

// The running scene as the player would see it.
Image captureScreen();

// `root` and all below it, on black.
Image capture(Node& root);

}  // namespace engine
