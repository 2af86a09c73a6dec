#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace bake {

// A rectangle of pixels, from the top left.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width == 0 || height == 0; }
};

// Pixels with straight alpha, row by row from the top.
struct Image {
    // Wholly clear.
    Image(int columns, int rows) : width(columns), height(rows), pixels(columns * rows, {0, 0, 0, 0}) {}
    static std::optional<Image> decode(std::string_view pngOrJpg);

    engine::Rgba& at(int x, int y) { return pixels[y * width + x]; }
    const engine::Rgba& at(int x, int y) const { return pixels[y * width + x]; }

    // The smallest box around all that is not wholly clear.
    Box inkBox() const;

    std::string toPng() const;
    std::string toJpg() const;

    int width;
    int height;
    std::vector<engine::Rgba> pixels;
};

}  // namespace bake
