#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

// Drawing with no display, for tests and tools.
namespace engine {

class SdlRenderer;

// Starts a renderer that draws into memory, `size` units large, and makes it the current one. Later calls answer the
// same one, at the size of the first. Null, and an error logged, when the machine cannot do that.
SdlRenderer* offscreenRenderer(Size size);

// Returns when all that has been sent to that renderer has become pixels; at once when there is none.
void awaitOffscreenFrame();

// What `drawn` shows within `size` units of its top left, made opaque.
Image readBack(SdlRenderer& drawn, Size size);

}  // namespace engine
