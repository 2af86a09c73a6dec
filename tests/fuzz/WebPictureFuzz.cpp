// Any bytes as a picture from the web, such as a friend's portrait. They decode to nothing, or to as many pixels as
// the measured size says.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto measured = engine::Image::measure(bytes);
    const auto image = engine::Image::decode(bytes);
    if (!image) return 0;
    if (!measured || measured->width != image->width || measured->height != image->height) std::abort();
    if (image->pixels.size() != static_cast<std::size_t>(image->width) * image->height * 4) std::abort();
    return 0;
}
