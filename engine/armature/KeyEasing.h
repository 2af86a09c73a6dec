#pragma once

#include <optional>
#include <string_view>

#include "engine/actions/Easing.h"

namespace engine {

// The curve for a key frame's easing code. A code that is none of `Ease` eases as sine in-out.
Ease keyFrameCurve(int code);

// The code of "linear", "sine-in", "back-out", "bounce-in-out" and so on; "smooth" is -1.
std::optional<int> findKeyEasing(std::string_view name);

}  // namespace engine
