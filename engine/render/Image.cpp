#include "engine/render/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Handle.h"

namespace engine {
namespace {

using Surface = Handle<SDL_Surface, SDL_FreeSurface>;

constexpr std::uint32_t kLongestSide = 4096;
constexpr std::string_view kPngStart = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegStart = "\xff\xd8";

// Zero past the end.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t length) {
    std::uint32_t value = 0;
    if (at + length > bytes.size()) return value;
    for (const char byte : bytes.substr(at, length)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

std::optional<Image> sized(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0 || width > kLongestSide || height > kLongestSide) return std::nullopt;
    return Image{static_cast<int>(width), static_cast<int>(height)};
}

// Walks the segments (0xff, a kind, a length) to the one that starts the frame.
std::optional<Image> measureJpeg(std::string_view bytes) {
    constexpr std::uint32_t kBaseline = 0xc0, kProgressive = 0xc2, kMark = 0xff;
    for (std::size_t at = kJpegStart.size(); bigEndian(bytes, at, 1) == kMark; at += 2 + bigEndian(bytes, at + 2, 2)) {
        const std::uint32_t kind = bigEndian(bytes, at + 1, 1);
        if (kind >= kBaseline && kind <= kProgressive) {
            return sized(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
        }
    }
    return std::nullopt;
}

void premultiply(Image& image) {
    for (auto pixel = image.pixels.begin(); pixel != image.pixels.end(); pixel += 4) {
        if (pixel[3] == 255) continue;
        for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>((pixel[c] * pixel[3] + 127) / 255);
    }
}

void divideByAlpha(Image& image) {
    for (auto pixel = image.pixels.begin(); pixel != image.pixels.end(); pixel += 4) {
        if (pixel[3] == 0) continue;
        for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(std::min(255, pixel[c] * 255 / pixel[3]));
    }
}

// Whether all the pixels of the block whose top-left corner is (x, y) are opaque.
bool isOpaqueBlock(const Image& image, int x, int y, int side) {
    for (int row = y; row < std::min(y + side, image.height); ++row) {
        const std::uint8_t* pixel = image.at(x, row);
        for (int column = x; column < std::min(x + side, image.width); ++column, pixel += 4) {
            if (pixel[3] != 255) return false;
        }
    }
    return true;
}

}  // namespace

Rect findOpaquePart(const Image& image) {
    // Blocks keep the search cheap; a picture smaller than a few of them hides too little to be worth it.
    constexpr int kBlock = 8;
    constexpr int kFewestBlocks = 4;
    const int columns = (image.width + kBlock - 1) / kBlock;
    const int rows = (image.height + kBlock - 1) / kBlock;
    if (columns < kFewestBlocks || rows < kFewestBlocks || image.pixels.empty()) return {};

    // The largest rectangle of opaque blocks, row by row: each column's run of opaque blocks that ends in this row
    // stands as a bar, and the widest area under the bars is found with a stack.
    std::vector<int> bars(static_cast<std::size_t>(columns) + 1);
    std::vector<int> stack;
    int bestArea = 0;
    Rect best;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto& bar = bars[static_cast<std::size_t>(column)];
            bar = isOpaqueBlock(image, column * kBlock, row * kBlock, kBlock) ? bar + 1 : 0;
        }
        stack.clear();
        for (int column = 0; column <= columns; ++column) {
            const int height = bars[static_cast<std::size_t>(column)];
            while (!stack.empty() && bars[static_cast<std::size_t>(stack.back())] >= height) {
                const int barHeight = bars[static_cast<std::size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (barHeight * (column - left) > bestArea) {
                    bestArea = barHeight * (column - left);
                    best = Rect(left, row + 1 - barHeight, column - left, barHeight);
                }
            }
            stack.push_back(column);
        }
    }
    if (bestArea < kFewestBlocks * kFewestBlocks) return {};
    // In pixels, within the image, and a pixel in from each side.
    const float left = best.x * kBlock + 1, top = best.y * kBlock + 1;
    const float right = std::min<float>(best.right() * kBlock, static_cast<float>(image.width)) - 1;
    const float bottom = std::min<float>(best.top() * kBlock, static_cast<float>(image.height)) - 1;
    return {left, top, right - left, bottom - top};
}

Image Image::blank(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
}

std::optional<Image> Image::measure(std::string_view bytes) {
    constexpr std::size_t kPngWidthAt = 16, kPngHeightAt = 20;
    if (bytes.starts_with(kPngStart)) return sized(bigEndian(bytes, kPngWidthAt, 4), bigEndian(bytes, kPngHeightAt, 4));
    return bytes.starts_with(kJpegStart) ? measureJpeg(bytes) : std::nullopt;
}

std::optional<Image> Image::decode(std::string_view bytes) {
    [[maybe_unused]] static const int once = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!measure(bytes)) return std::nullopt;
    // Only the decoder of the measured format: sniffing would let any other one, such as that of vector pictures,
    // read bytes that merely begin like a PNG or a JPEG.
    const Handle<SDL_RWops, SDL_RWclose> source(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!source) return std::nullopt;
    Surface decoded(bytes.starts_with(kPngStart) ? IMG_LoadPNG_RW(source.get()) : IMG_LoadJPG_RW(source.get()));
    // A palette or a clear colour belongs to a surface, and is lost when only its pixels are converted.
    if (decoded && (decoded->format->palette || SDL_HasColorKey(decoded.get()))) {
        decoded.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!decoded) return std::nullopt;

    Image image = blank(decoded->w, decoded->h);
    SDL_ConvertPixels(image.width, image.height, decoded->format->format, decoded->pixels, decoded->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4);
    premultiply(image);
    return image;
}

void Image::paste(const Image& source, int x, int y) {
    const int left = std::max(0, x);
    const int columns = std::min(width, x + source.width) - left;
    for (int row = std::max(0, y); columns > 0 && row < std::min(height, y + source.height); ++row) {
        std::memcpy(at(left, row), source.at(left - x, row - y), columns * 4);
    }
}

bool Image::savePng(const std::string& path) const {
    Image straight = *this;
    divideByAlpha(straight);
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(straight.pixels.data(), width, height, 32, width * 4,
                                                             SDL_PIXELFORMAT_RGBA32));
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
