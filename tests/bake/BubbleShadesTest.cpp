// The baked bubbles as a player who tells no colours apart sees them: each colour must keep a shade of grey of its own.

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/Files.h"
#include "tools/bake/art/Image.h"
#include "tools/bake/art/Sheet.h"

using engine::Rgba;

namespace {

// In steps of CIE lightness, which runs from 0 for black to 100 for white.
constexpr double kLeastStep = 7;
constexpr const char* kSheet = "bubble_animations_l320_480";
constexpr const char* kColours[] = {"darkblue", "pink", "lightblue", "yellow", "green", "red"};

double Lightness(Rgba pixel) {
    const auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(pixel.r) + 0.7152 * linear(pixel.g) + 0.0722 * linear(pixel.b);
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : 24389.0 / 27 * y;
}

// The frames of the bubble sheet that the build has baked, each in its whole box as the game places it.
class BakedSheet {
public:
    BakedSheet() : m_image(bake::Image::decode(engine::files::read(std::string(kSheet) + ".png").value()).value()) {
        const bake::FrameList list = bake::readFrameList(engine::files::read(std::string(kSheet) + ".plist").value());
        m_density = list.density;
        for (const bake::ListedFrame& frame : list.frames) m_frames[frame.name] = frame;
    }

    // Pixels across a frame of a bubble's size.
    int side(const std::string& name) const {
        return static_cast<int>(std::lround(m_frames.at(name).width * m_density));
    }

    // Clear where the bake trimmed the frame.
    Rgba at(const std::string& name, int x, int y) const {
        const bake::ListedFrame& frame = m_frames.at(name);
        const int inX = x - frame.left;
        const int inY = y - frame.top;
        if (inX < 0 || inY < 0 || inX >= frame.place.width || inY >= frame.place.height) return {0, 0, 0, 0};
        return m_image.at(frame.place.x + inX, frame.place.y + inY);
    }

private:
    bake::Image m_image;
    double m_density = 1;
    std::map<std::string, bake::ListedFrame> m_frames;
};

class BubbleShades : public testing::Test {
protected:
    using Region = std::function<bool(int x, int y)>;

    // The mean lightness of each colour's bubble over its opaque pixels in the region.
    std::map<std::string, double> shades(const Region& region) const {
        std::map<std::string, double> shades;
        for (const std::string colour : kColours) {
            const std::string frame = colour + ".png";
            double sum = 0;
            int count = 0;
            for (int y = 0; y < m_sheet.side(frame); ++y) {
                for (int x = 0; x < m_sheet.side(frame); ++x) {
                    const Rgba pixel = m_sheet.at(frame, x, y);
                    if (pixel.a != 255 || !region(x, y)) continue;
                    sum += Lightness(pixel);
                    ++count;
                }
            }
            shades[colour] = sum / count;
        }
        return shades;
    }

    static void ExpectApart(const std::map<std::string, double>& shades, const char* where) {
        std::ostringstream all;
        for (const auto& [colour, shade] : shades) all << colour << " " << shade << "  ";
        for (auto one = shades.begin(); one != shades.end(); ++one) {
            for (auto other = std::next(one); other != shades.end(); ++other) {
                EXPECT_GE(std::abs(one->second - other->second), kLeastStep)
                    << one->first << " and " << other->first << " " << where << ": " << all.str();
            }
        }
    }

    BakedSheet m_sheet;
};

TEST_F(BubbleShades, EveryTwoColoursDifferInGrey) {
    ExpectApart(shades([](int, int) { return true; }), "over the whole bubble");
}

// A second colour covers a bubble's right side. Each side must tell its own colour, as the plain bubbles show it there.
TEST_F(BubbleShades, BothSidesOfATwoColouredBubbleDifferInGrey) {
    const auto covered = [this](int x, int y) { return m_sheet.at("darkblue_half.png", x, y).a; };
    ExpectApart(shades([&](int x, int y) { return covered(x, y) == 0; }), "on the side of the first colour");
    ExpectApart(shades([&](int x, int y) { return covered(x, y) == 255; }), "under the second colour");
}

}  // namespace
