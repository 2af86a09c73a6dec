/*
 * Converts between encoded PNG or JPG bytes and rows of four-channel pixels in memory, and finds
 * the part of an image that has ink.
 */
#include "tools/bake/art/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>

#include "engine/core/Handle.h"

namespace bake {
namespace {

constexpr int kChannels = 4;
// Above 90 the encoder keeps colour at full resolution, which outlines need.
constexpr int kJpgQuality = 92;

// Appends rather than assigns, because the encoder may hand over its output in several pieces.
void appendTo(void* bytes, void* data, int size) {
    static_cast<std::string*>(bytes)->append(static_cast<const char*>(data), size);
}

}  // namespace

// Empty when the bytes cannot be decoded. Four channels are asked for whatever the source has, so
// the copy below can treat a pixel as four bytes in the order red, green, blue, alpha.
std::optional<Image> Image::decode(std::string_view pngOrJpg) {
    int width = 0;
    int height = 0;
    const engine::Handle<stbi_uc, stbi_image_free> data(stbi_load_from_memory(
        reinterpret_cast<const stbi_uc*>(pngOrJpg.data()), std::ssize(pngOrJpg), &width, &height, nullptr, kChannels));
    if (!data) return std::nullopt;
    Image image(width, height);
    std::copy_n(data.get(), image.pixels.size() * kChannels, reinterpret_cast<stbi_uc*>(image.pixels.data()));
    return image;
}

// Right and bottom lie one past the last inked pixel. A single one at (2, 3) gives left 2, right
// 3, top 3, bottom 4, and so the box 2, 3, 1, 1.
Box Image::inkBox() const {
    int left = width;
    int top = height;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (at(x, y).a == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    // Right stays 0 when no pixel has ink, and the answer is then an empty box.
    return right > 0 ? Box{left, top, right - left, bottom - top} : Box{};
}

std::string Image::toPng() const {
    std::string bytes;
    stbi_write_png_to_func(appendTo, &bytes, width, height, kChannels, pixels.data(), width * kChannels);
    return bytes;
}

std::string Image::toJpg() const {
    std::string bytes;
    // JPG has no alpha, so the encoder leaves the fourth channel out.
    stbi_write_jpg_to_func(appendTo, &bytes, width, height, kChannels, pixels.data(), kJpgQuality);
    return bytes;
}

}  // namespace bake
