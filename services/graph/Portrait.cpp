/*
 * Paints a portrait out of ovals and packs it as a PNG, with nothing but the id and the side to go
 * by. A checksum of the id picks the backdrop, shirt, fur and ears; the shapes are then laid on a
 * Canvas from back to front, each blended over what is already there. Positions are fractions of
 * the side, so one drawing serves every size. The order of the picks and of the fills is part of
 * the result.
 */
#include "services/graph/Portrait.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace services {
namespace {

using Colour = std::uint32_t;

// Colours are written 0xRRGGBB, the order in which blend takes them apart.
constexpr Colour kInk = 0x4a2545;
constexpr Colour kCream = 0xfff4dc;
constexpr Colour kBlush = 0xff8fa8;
constexpr Colour kWhite = 0xffffff;
constexpr std::array<Colour, 7> kBackdrops = {0x5cc8f5, 0x7edc6c, 0xff86bd, 0xa98bf2, 0xffd84f, 0x4fd6c3, 0x6d95f5};
constexpr std::array<Colour, 5> kFurs = {0xd9924f, 0xf5bd6b, 0xbcc4d8, 0xa9704b, 0xf2e2d0};
constexpr std::array<Colour, 4> kShirts = {0xf0484f, 0x3763d8, 0x8a45c9, 0x22a55a};
// A fraction of the side like the ovals: 1 pixel at a side of 50, about 5 at 256.
constexpr float kOutline = 0.02f;

// An upright ellipse in a picture of side 1, counted from its top left.
struct Oval {
    float x, y, halfWidth, halfHeight;
};

// The left ears of a bear, a rabbit, a mouse and a puppy.
constexpr std::array<Oval, 4> kEars = {{
    {0.27f, 0.28f, 0.11f, 0.11f},
    {0.37f, 0.23f, 0.075f, 0.18f},
    {0.23f, 0.28f, 0.16f, 0.16f},
    {0.18f, 0.50f, 0.10f, 0.19f},
}};

class Canvas {
public:
    // With half-axes of 1 the oval reaches past the corners, which lie only 0.71 from the centre,
    // so the backdrop covers every pixel.
    Canvas(int side, Colour backdrop) : m_side(side), m_rows(side * rowSize()) { fill({0.5f, 0.5f, 1, 1}, backdrop); }

    void fill(Oval oval, Colour colour, float opacity = 1) {
        const float pixelsPerRadius = std::min(oval.halfWidth, oval.halfHeight) * m_side;
        for (int y = 0; y < m_side; ++y) {
            for (int x = 0; x < m_side; ++x) {
                const float across = ((x + 0.5f) / m_side - oval.x) / oval.halfWidth;
                const float down = ((y + 0.5f) / m_side - oval.y) / oval.halfHeight;
                // Roughly how many pixels the pixel's centre lies inside the edge, plus a half,
                // which smooths the edge: a centre right on it gives 0.5 and is half covered, one
                // half a pixel further in is covered fully, and one half a pixel out is left
                // alone.
                const float depth = (1 - std::sqrt(across * across + down * down)) * pixelsPerRadius + 0.5f;
                if (depth > 0) blend(x, y, colour, std::min(depth, 1.0f) * opacity);
            }
        }
    }

    void fillOutlined(Oval oval, Colour colour) {
        // The larger ink oval has to come first; the rim that the colour then leaves uncovered is
        // the outline.
        fill({oval.x, oval.y, oval.halfWidth + kOutline, oval.halfHeight + kOutline}, kInk);
        fill(oval, colour);
    }

    std::string png() const {
        // compressBound is room enough for the worst case; compress then sets `size` to what it
        // really used, and the rest is cut off.
        std::string packed(compressBound(m_rows.size()), '\0');
        uLongf size = packed.size();
        compress(reinterpret_cast<Bytef*>(packed.data()), &size, m_rows.data(), m_rows.size());
        packed.resize(size);
        // The length is given because the text holds NUL bytes, at the first of which it would
        // otherwise end.
        const std::string eightBitRgb("\x08\x02\x00\x00\x00", 5);
        return "\x89PNG\r\n\x1a\n" + chunk("IHDR", bigEndian(m_side) + bigEndian(m_side) + eightBitRgb) +
               chunk("IDAT", packed) + chunk("IEND", "");
    }

private:
    // Each row begins with a byte that names its filter: 0, none.
    int rowSize() const { return 1 + m_side * 3; }

    void blend(int x, int y, Colour colour, float share) {
        for (int channel = 0; channel < 3; ++channel) {
            // The 1 steps over the row's filter byte, which thus stays 0. At a side of 50 a row
            // takes 151 bytes, so the green of x 2, y 1 is at 151 + 1 + 6 + 1 = 159.
            std::uint8_t& value = m_rows[y * rowSize() + 1 + x * 3 + channel];
            const int target = colour >> (16 - channel * 8) & 0xff;
            // The blend lies between two bytes, so it is never negative and adding a half rounds it.
            // NOLINTNEXTLINE(bugprone-incorrect-roundings)
            value = static_cast<std::uint8_t>(value + (target - value) * share + 0.5f);
        }
    }

    static std::string bigEndian(std::size_t value) {
        return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    }

    // The length counts the data alone, while the checksum covers the kind as well, as PNG
    // demands.
    static std::string chunk(const std::string& kind, const std::string& data) {
        const std::string checked = kind + data;
        return bigEndian(data.size()) + checked +
               bigEndian(crc32_z(0, reinterpret_cast<const Bytef*>(checked.data()), checked.size()));
    }

    // Must stay declared before m_rows, whose size is worked out from it during construction.
    int m_side;
    std::vector<std::uint8_t> m_rows;
};

// Mirrors about the middle of the picture: an x of 0.30 gives 0.70.
std::array<Oval, 2> bothSides(Oval left) {
    return {left, {1 - left.x, left.y, left.halfWidth, left.halfHeight}};
}

void paintFace(Canvas& canvas) {
    for (const Oval& cheek : bothSides({0.30f, 0.62f, 0.055f, 0.04f})) canvas.fill(cheek, kBlush, 0.7f);
    for (const Oval& eye : bothSides({0.375f, 0.49f, 0.04f, 0.052f})) {
        canvas.fill(eye, kInk);
        // The glint is up and to the left in both eyes, not mirrored, as if from one light.
        canvas.fill({eye.x - 0.012f, eye.y - 0.018f, 0.015f, 0.017f}, kWhite);
    }
    canvas.fill({0.5f, 0.645f, 0.135f, 0.105f}, kCream);
    // The smile is what a second oval leaves of the first.
    canvas.fill({0.5f, 0.665f, 0.068f, 0.05f}, kInk);
    // Covers the ink down to 0.686 of the height, while the ink reaches 0.715; the crescent
    // between them is the mouth. The nose comes after, as this oval would cover part of it.
    canvas.fill({0.5f, 0.638f, 0.08f, 0.048f}, kCream);
    canvas.fill({0.5f, 0.60f, 0.048f, 0.034f}, kInk);
}

}  // namespace

std::string portraitPng(const std::string& id, int side) {
    uLong dice = crc32_z(0, reinterpret_cast<const Bytef*>(id.data()), id.size());
    // Each pick uses up the remainder and passes on the quotient, so the choices do not move in
    // step. A checksum of 100 takes backdrop 2 and leaves 14, then shirt 2 leaving 3, fur 3
    // leaving 0, and ears 0. Another order of picks, or a longer table, would change the portraits
    // of existing accounts.
    const auto pick = [&dice](const auto& choices) {
        const auto choice = choices[dice % choices.size()];
        dice /= choices.size();
        return choice;
    };

    Canvas canvas(side, pick(kBackdrops));
    canvas.fill({0.5f, 0.5f, 0.46f, 0.46f}, kWhite, 0.3f);
    // The centre lies below the bottom edge, so only the shoulders show.
    canvas.fillOutlined({0.5f, 1.02f, 0.32f, 0.26f}, pick(kShirts));
    const Colour fur = pick(kFurs);
    // The ears come before the head, which hides where they join it.
    for (const Oval& ear : bothSides(pick(kEars))) {
        canvas.fillOutlined(ear, fur);
        canvas.fill({ear.x, ear.y, ear.halfWidth * 0.55f, ear.halfHeight * 0.65f}, kBlush, 0.8f);
    }
    canvas.fillOutlined({0.5f, 0.54f, 0.31f, 0.275f}, fur);
    canvas.fill({0.45f, 0.37f, 0.15f, 0.06f}, kWhite, 0.25f);
    paintFace(canvas);
    return canvas.png();
}

}  // namespace services
