#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kElasticPeriod = 0.3f;
constexpr float kBackOvershoot = 1.70158f;
// Each half of an in-out curve is half as high, so these keep its swing as large as that of the plain curve.
constexpr float kElasticInOutStretch = 1.5f;
constexpr float kBackInOutStretch = 1.525f;

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Side { In, Out, InOut };

// A ball dropped on the line y = 1: it lands at 1/2.75 and bounces three times, each a quarter as high as the last.
float bounceOut(float t) {
    const float x = t * 2.75f;
    if (x < 1) return x * x;
    const auto arc = [x](float middle, float halfWidth) {
        return 1 + (x - middle) * (x - middle) - halfWidth * halfWidth;
    };
    return x < 2 ? arc(1.5f, 0.5f) : x < 2.5f ? arc(2.25f, 0.25f) : arc(2.625f, 0.125f);
}

// The family's "in" curve. The other two sides are made from it by mirroring.
float curveIn(Family family, float t, bool halved) {
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * kPi / 2);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return std::exp2(10 * (t - 1));
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        case Family::Elastic: {
            const float period = kElasticPeriod * (halved ? kElasticInOutStretch : 1);
            return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / period);
        }
        case Family::Back: return t * t * (t + kBackOvershoot * (halved ? kBackInOutStretch : 1) * (t - 1));
        case Family::Bounce: return 1 - bounceOut(1 - t);
    }
    return t;
}

}  // namespace

float eased(Ease curve, float time) {
    if (time <= 0) return 0;
    if (time >= 1) return 1;
    if (curve == Ease::Linear) return time;

    const int code = static_cast<int>(curve) - 1;
    const auto family = static_cast<Family>(code / 3);
    switch (static_cast<Side>(code % 3)) {
        case Side::In: return curveIn(family, time, false);
        case Side::Out: return 1 - curveIn(family, 1 - time, false);
        case Side::InOut: break;
    }
    return time < 0.5f ? curveIn(family, 2 * time, true) / 2 : 1 - curveIn(family, 2 - 2 * time, true) / 2;
}

}  // namespace engine
