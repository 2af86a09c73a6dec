#pragma once

#include <string>
#include <vector>

#include "engine/text/TextStyle.h"

namespace engine {

// How much of each pixel a line of text covers, row by row from the top.
struct Coverage {
    int width = 0;
    int height = 0;
    // The row that the letters stand on.
    int baseline = 0;
    std::vector<std::uint8_t> alpha;
};

// A TrueType font. One that is missing is reported, and its letters are solid blocks.
class Font {
public:
    // The font in that asset; it is read once.
    static Font& named(const std::string& file);

    // In units, for an em of `size` units.
    float widthOf(const std::string& line, float size) const;
    float capitalHeight(float size) const;
    // With an `outline`, a band that reaches so many pixels to both sides of the letters' edges.
    Coverage render(const std::string& line, int pixelSize, int outline) const;

private:
    explicit Font(const std::string& file);

    // Measuring has a face of its own, at one large size, so that a text's size does not depend on how it is shown.
    struct Faces;
    Faces* m_faces = nullptr;
};

// The text's lines: those that it gives, broken further at the width of the style's box.
std::vector<std::string> breakLines(const std::string& text, const TextStyle& style);

}  // namespace engine
