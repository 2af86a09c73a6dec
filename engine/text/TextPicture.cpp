/*
 * Renders a styled text into one texture, wraps it in a sprite frame and keeps recent results for
 * reuse. A lookup that misses breaks the text into lines, rasterises each one through the font and
 * stamps its coverage onto a blank image, outline and drop before fill. Layout is worked out in
 * the style's units and scaled to pixels by the density, and the finished frame gets its bounds
 * back in units.
 */
#include "engine/text/TextPicture.h"

#include <algorithm>
#include <deque>

#include "engine/text/Font.h"

namespace engine {
namespace {

constexpr std::size_t kPicturesKept = 64;

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
int whole(float value) {
    return static_cast<int>(std::lround(value));
}

// Paints `color` over the image through the coverage, whose baseline starts at (left, baseline).
void stamp(Image& image, const Coverage& coverage, int left, int baseline, Rgb color) {
    // Rows count downwards, so a larger baseline stamps lower.
    const int top = baseline - coverage.baseline;
    const int paint[4] = {color.r, color.g, color.b, 255};
    // Both loops cover just the overlap of coverage and image: with left at -3 the columns start
    // at 3, and nothing is written outside the image.
    for (int y = std::max(0, -top); y < std::min(coverage.height, image.height - top); ++y) {
        for (int x = std::max(0, -left); x < std::min(coverage.width, image.width - left); ++x) {
            const int alpha = coverage.alpha[y * coverage.width + x];
            std::uint8_t* pixel = image.at(left + x, top + y);
            for (int c = 0; alpha > 0 && c < 4; ++c) {
                // Over an all-zero pixel, alpha 128 turns a red of 200 into 100 and the fourth
                // channel into 128, so the colours come out premultiplied.
                pixel[c] = static_cast<std::uint8_t>((paint[c] * alpha + pixel[c] * (255 - alpha)) / 255);
            }
        }
    }
}

// The share of the spare room that lies before the text: 0, a half or all.
float shareBefore(Align alignment) {
    // Relies on the order of Align, whose values count 0, 1 and 2.
    return static_cast<float>(alignment) / 2;
}

Ref<SpriteFrame> render(const std::string& text, const TextStyle& style, int pixelSize) {
    const Font& font = Font::named(style.font);
    const std::vector<std::string> lines = breakLines(text, style);
    const Size size = measureText(text, style);
    // Pixels per unit: an em of 48 pixels at size 24 gives 2. The size must not be 0.
    const float density = static_cast<float>(pixelSize) / style.size;
    const float lineHeight = style.size * style.lineHeight;
    const float textHeight = lineHeight * static_cast<float>(lines.size());

    // Accents, tails and the outline may reach beyond the lines' box.
    const int outline = style.outline > 0 ? std::max(1, whole(style.outline * density)) : 0;
    const int drop = whole(style.drop * density);
    // With an em of 48, an outline of 2 and a drop of 4 this is 2 + 4 + 12 + 1 = 19 pixels, on all
    // four sides.
    const int margin = outline + drop + pixelSize / 4 + 1;
    const int width = whole(size.width * density);
    Image image = Image::blank(width + 2 * margin, whole(textHeight * density) + 2 * margin);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Coverage letters = font.render(lines[i], pixelSize, 0);
        const int left = margin + whole(static_cast<float>(width - letters.width) * shareBefore(style.align));
        // Capitals stand in the middle of their line, whatever the font.
        const float middle = lineHeight * (static_cast<float>(i) + 0.5f);
        const int baseline = margin + whole((middle + font.capitalHeight(style.size) / 2) * density);
        const Coverage edge = outline > 0 ? font.render(lines[i], pixelSize, outline) : Coverage{};
        // With an outline the loop starts at 0, so the edge is painted even without a drop.
        // Without one it starts at 1, and a drop of 0 paints nothing. Stamping at each row in
        // between makes the drop solid.
        for (int down = outline > 0 ? 0 : 1; down <= drop; ++down) {
            stamp(image, edge, left - outline, baseline + down, style.outlineColor);
            stamp(image, letters, left, baseline + down, style.outlineColor);
        }
        // Comes last, since the stamps above have also covered the letters with the outline's
        // colour.
        stamp(image, letters, left, baseline, style.fill);
    }

    const Size pixels(image.width, image.height);
    const float border = static_cast<float>(margin) / density;
    const float top = size.height + border;
    // Units run upwards from the box's bottom left, and the picture hangs from the box's top. A
    // box 29 high with a border of 9.5 puts the top at 38.5; 96 pixels at density 2 are 48 units,
    // so the picture starts at -9.5.
    const Rect painted({-border, top - pixels.height / density}, pixels * (1 / density));
    return make<SpriteFrame>(text, make<Texture>(text, std::move(image)), Rect({}, pixels), painted, size);
}

}  // namespace

Ref<SpriteFrame> textPicture(const std::string& text, const TextStyle& style, int pixelSize) {
    struct Kept {
        TextStyle style;
        int pixelSize;
        Ref<SpriteFrame> picture;
    };
    static auto& kept = *new std::deque<Kept>;
    for (const Kept& entry : kept) {
        // The frame's name is the text it was rendered from, so an entry does not store the text
        // again.
        if (entry.pixelSize == pixelSize && entry.picture->name() == text && entry.style == style) return entry.picture;
    }
    // The entry added first goes, however recently it was used. Whoever still holds its Ref keeps
    // that picture alive.
    if (kept.size() == kPicturesKept) kept.pop_front();
    Ref<SpriteFrame> picture = render(text, style, pixelSize);
    kept.push_back({style, pixelSize, picture});
    return picture;
}

}  // namespace engine
