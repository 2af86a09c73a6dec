/*
 * Holds colours as 8-bit channels, opaque white by default, and converts between those with and
 * without alpha.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Rgb {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr bool operator==(const Rgb&) const = default;
};

// A colour with straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Rgb rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Rgba&) const = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// The channels are not scaled by the alpha: white at 128 is {255, 255, 255, 128}.
constexpr Rgba withAlpha(Rgb color, std::uint8_t alpha) {
    return {color.r, color.g, color.b, alpha};
}

}  // namespace engine
