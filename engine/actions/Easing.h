#pragma once

namespace engine {

// The easing curves. The numbers are the codes that armature key frames use.
// clang-format off
enum class Ease {
    Linear = 0,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
};
// clang-format on

// The curve's value for a time from 0 to 1. It is exactly 0 and 1 at the ends; elastic and back overshoot between.
float eased(Ease curve, float time);

}  // namespace engine
