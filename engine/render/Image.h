#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// Pixels in memory: red, green, blue and premultiplied alpha, row by row from the top. Usable on any thread.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // A rectangle, in pixels from the top left, that is known to be opaque through and through, even where smoothing
    // reads a neighbour; empty when none is known. Pictures that are loaded from files have it.
    Rect opaquePart;

    // A wholly clear image.
    static Image blank(int width, int height);
    // From the bytes of a PNG or JPEG file, which may come from anywhere. Nothing when they are damaged or too large.
    static std::optional<Image> decode(std::string_view bytes);
    // Reads no more than the width and height; the pixels stay empty.
    static std::optional<Image> measure(std::string_view bytes);

    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    // Copies `source` in, with its top left at (x, y), as far as it fits.
    void paste(const Image& source, int x, int y);
    bool savePng(const std::string& path) const;
};

// A large rectangle of the image in which every pixel is opaque, less a pixel all round, or an empty one.
Rect findOpaquePart(const Image& image);

}  // namespace engine
