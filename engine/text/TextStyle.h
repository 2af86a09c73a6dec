#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

enum class Align { Left, Centre, Right };

struct TextStyle {
    std::string font;
    // The font's em, in units. The text is rendered as sharp as it is shown, however the label is scaled.
    float size = 24;
    Rgb fill;

    // The box that the text stands in, at its top. Lines wrap at its width; a width or height of 0 follows the text.
    Size box;
    Align align = Align::Centre;
    // From one line to the next, as a multiple of the size. The default is kLineHeight for every font.
    static constexpr float kLineHeight = 1.21f;
    float lineHeight = kLineHeight;

    // A line around the letters, and a copy of the outlined text `drop` units lower, in the same colour. Neither
    // counts towards the label's size.
    float outline = 0;
    float drop = 0;
    Rgb outlineColor = kBlack;

    bool operator==(const TextStyle&) const = default;
};

// The size that a label of this text and style has.
Size measureText(const std::string& text, const TextStyle& style);

}  // namespace engine
