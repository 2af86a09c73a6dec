/*
 * Turns easing codes into curves and easing names into codes, which needs `Ease` to list its
 * curves in the order of the two tables.
 */
#include "engine/armature/KeyEasing.h"

namespace engine {
namespace {

constexpr int kSmooth = -1;
// Both in the order of `Ease`.
constexpr std::string_view kFamilies[] = {"sine", "quad", "cubic",   "quart", "quint",
                                          "expo", "circ", "elastic", "back",  "bounce"};
constexpr std::string_view kForms[] = {"-in", "-out", "-in-out"};

}  // namespace

Ease keyFrameCurve(int code) {
    const auto curve = static_cast<Ease>(code);
    return curve >= Ease::Linear && curve <= Ease::BounceInOut ? curve : Ease::SineInOut;
}

std::optional<int> findKeyEasing(std::string_view name) {
    if (name == "smooth") return kSmooth;
    int code = static_cast<int>(Ease::Linear);
    if (name == "linear") return code;
    for (const std::string_view family : kFamilies) {
        for (const std::string_view form : kForms) {
            // Counts on from Linear, three codes to a family: "quad-out" is reached at the fifth
            // step, so it is Linear's code plus 5.
            ++code;
            if (name.starts_with(family) && name.substr(family.size()) == form) return code;
        }
    }
    return std::nullopt;
}

}  // namespace engine
