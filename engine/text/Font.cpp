/*
 * Measures, breaks and renders text with SDL_ttf. measureText takes its lines from breakLines,
 * which relies on fittingLength and so on Font::widthOf, while render makes the pixels of a single
 * line. Each font keeps one face for measuring and one for drawing; without them the same methods
 * work with plain blocks.
 */
#include "engine/text/Font.h"

#include <SDL_ttf.h>

#include <map>

#include "engine/core/Files.h"
#include "engine/core/Handle.h"

namespace engine {
namespace {

constexpr int kMeasuringSize = 200;
// The width and height of the block that stands for a letter of a missing font, as a share of the size.
constexpr float kBlockShare = 0.6f;

bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// Steps over one byte and then any UTF-8 continuation bytes: from 0 in "é", stored as C3 A9, it
// answers 2.
std::size_t afterCharacter(const std::string& text, std::size_t at) {
    do ++at;
    while (at < text.size() && continuesCharacter(text[at]));
    return at;
}

// How much of `text` goes on one line: whole words if any fit, else whole characters, and never less than one.
std::size_t fittingLength(const std::string& text, const TextStyle& style) {
    const auto fits = [&](std::size_t length) {
        return Font::named(style.font).widthOf(text.substr(0, length), style.size) <= style.box.width;
    };
    if (style.box.width <= 0 || text.empty() || fits(text.size())) return text.size();

    std::size_t length = 0;
    // Stops at the first blank that does not fit, which leaves length at the last one that did. In
    // "one two three" with room for "one two" that is 7.
    for (auto blank = text.find(' ', 1); blank != std::string::npos && fits(blank); blank = text.find(' ', blank + 1)) {
        length = blank;
    }
    if (length > 0) return length;
    length = afterCharacter(text, 0);
    while (length < text.size() && fits(afterCharacter(text, length))) length = afterCharacter(text, length);
    return length;
}

}  // namespace

struct Font::Faces {
    TTF_Font* measuring;
    TTF_Font* drawing;
};

Font::Font(const std::string& file) {
    const auto path = files::find(file);
    const auto open = [&] { return path && TTF_Init() == 0 ? TTF_OpenFont(path->c_str(), kMeasuringSize) : nullptr; };
    const Faces faces{open(), open()};
    if (!faces.measuring || !faces.drawing) {
        files::reportBad(file, path ? "is not a font that can be read" : "is missing");
        return;
    }
    // Hinting fits letters to the pixel grid of each size, so widths scaled down from the
    // measuring size would agree less well with the drawn ones.
    TTF_SetFontHinting(faces.measuring, TTF_HINTING_NONE);
    TTF_SetFontHinting(faces.drawing, TTF_HINTING_NONE);
    // Font has no destructor, so the temporary that named copies into its map leaves this pointer
    // valid. Freeing the faces in one would break that.
    m_faces = new Faces(faces);
}

Font& Font::named(const std::string& file) {
    // The map is never destroyed and keeps its elements in place as it grows, so references given
    // out stay valid. A font that failed to open is kept too, and is not reported again.
    static auto& fonts = *new std::map<std::string, Font>;
    const auto known = fonts.find(file);
    return (known != fonts.end() ? known : fonts.emplace(file, Font(file)).first)->second;
}

float Font::widthOf(const std::string& line, float size) const {
    if (!m_faces) return static_cast<float>(line.size()) * size * kBlockShare;
    int width = 0;
    TTF_SizeUTF8(m_faces->measuring, line.c_str(), &width, nullptr);
    return static_cast<float>(width) * size / kMeasuringSize;
}

float Font::capitalHeight(float size) const {
    if (!m_faces) return size * kBlockShare;
    int top = 0;
    TTF_GlyphMetrics32(m_faces->measuring, 'H', nullptr, nullptr, nullptr, &top, nullptr);
    return static_cast<float>(top) * size / kMeasuringSize;
}

Coverage Font::render(const std::string& line, int pixelSize, int outline) const {
    if (!m_faces) {
        const auto side = static_cast<int>(static_cast<float>(pixelSize) * kBlockShare);
        const int width = side * static_cast<int>(line.size());
        return {width, side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * side, 255)};
    }
    TTF_Font* face = m_faces->drawing;
    TTF_SetFontOutline(face, outline);
    TTF_SetFontSize(face, pixelSize);
    const Handle<SDL_Surface, SDL_FreeSurface> surface(
        TTF_RenderUTF8_Blended(face, line.c_str(), {255, 255, 255, 255}));
    if (!surface) return {};

    Coverage coverage{surface->w, surface->h, TTF_FontAscent(face) - outline};
    for (int y = 0; y < surface->h; ++y) {
        // Rows lie pitch bytes apart, which may be more than the pixels need, so the step is made
        // in bytes. The text is white, and only the alpha in the top byte matters.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const char*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) coverage.alpha.push_back(static_cast<std::uint8_t>(row[x] >> 24));
    }
    return coverage;
}

std::vector<std::string> breakLines(const std::string& text, const TextStyle& style) {
    std::vector<std::string> lines;
    // Reaching text.size() still counts as a line, so "a\n" gives "a" and an empty line, and an
    // empty text gives one empty line. measureText therefore tests for empty text itself.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string rest = text.substr(start, end - start);
        do {
            const std::size_t length = fittingLength(rest, style);
            lines.push_back(rest.substr(0, length));
            // Drops the blanks at the break, so "one two three" cut at 7 goes on with "three". If
            // only blanks are left, everything is erased and the loop ends.
            rest.erase(0, rest.find_first_not_of(' ', length));
        } while (!rest.empty());
        start = end + 1;
    }
    return lines;
}

Size measureText(const std::string& text, const TextStyle& style) {
    Size size;
    if (!text.empty()) {
        for (const std::string& line : breakLines(text, style)) {
            size.width = std::max(size.width, Font::named(style.font).widthOf(line, style.size));
            size.height += style.size * style.lineHeight;
        }
    }
    return {style.box.width > 0 ? style.box.width : size.width, style.box.height > 0 ? style.box.height : size.height};
}

}  // namespace engine
