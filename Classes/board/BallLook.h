#pragma once

#include <string>

#include "engine/core/Color.h"

// The pictures that make up a bubble of one colour.
enum class BallVariant {
    Main = 0,
    Half = 1,      // Laid over another colour, as its second colour.
    Wrap = 2,      // The ice around it.
    WrapHalf = 3,  // The ice around its second colour.
    Candy = 4,
};

// How one colour code is shown.
struct BallLook {
    const char* frameStem;
    // The colour of its explosion and of the aiming guide.
    engine::Rgb tint;
    engine::Rgb scoreShadow;
    engine::Rgb scoreText;
};

// An unknown code looks like an empty cell.
const BallLook& LookOf(int code);

// Only the plain colours have variants; any other code has one frame for them all.
std::string BallFrameName(int code, BallVariant variant);
