#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include "engine/core/Files.h"

using namespace engine;

// Pictures come from the web, so only the PNG and JPEG decoders may read them, and only up to the size measured.
TEST(Image, BytesThatOnlyBeginLikeAPictureAreNoPicture) {
    const std::string png = files::read("zantovi.png").value_or("");
    ASSERT_TRUE(Image::decode(png));

    // A vector picture behind the start of a JPEG frame of 257 by 257: its own decoder would draw it at any size.
    const std::string disguised =
        "\xff\xd8\xff\xc0\x01\x11\x08\x01\x01\x01\x01"
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200"><rect width="300" height="200"/></svg>)";
    ASSERT_TRUE(Image::measure(disguised));
    EXPECT_FALSE(Image::decode(disguised));
}
