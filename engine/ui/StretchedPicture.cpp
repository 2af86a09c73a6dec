/*
 * Draws a picture into a box of another size by cutting both into three bands per axis. Each pair
 * of non-empty bands is one draw call, or several when the middle row repeats.
 */
#include "engine/ui/StretchedPicture.h"

#include <algorithm>
#include <array>

#include "engine/render/Canvas.h"

namespace engine {
namespace {

// A stretch of one axis, in the picture and in the box.
struct Band {
    float from;
    float length;
    float shownFrom;
    float shownLength;
};

std::array<Band, 3> bands(float length, float shownLength, float border) {
    // A box too small for both borders is halved between them: with a border of 10 and a box of
    // 12, each is shown 6 long.
    const float shownBorder = std::min(border, shownLength / 2);
    return {{{0, border, 0, shownBorder},
             {border, length - 2 * border, shownBorder, shownLength - 2 * shownBorder},
             {length - border, border, shownLength - shownBorder, shownBorder}}};
}

}  // namespace

void StretchedPicture::draw(Canvas& canvas, const Transform& toWindow, Rgba tint) {
    if (!m_frame) return;
    const auto columns = bands(m_frame->size().width, contentSize().width, m_stretch.border.width);
    const auto rows = bands(m_frame->size().height, contentSize().height, m_stretch.border.height);
    for (const Band& row : rows) {
        if (row.length <= 0) continue;
        // A band of 20 shown 90 long gives 4.5, rounded to 5 copies of 18; a border row always
        // comes out as 1.
        const long copies = m_stretch.repeats ? std::max(1L, std::lround(row.shownLength / row.length)) : 1;
        const float height = row.shownLength / copies;
        for (long copy = 0; copy < copies; ++copy) {
            for (const Band& column : columns) {
                if (column.length <= 0) continue;
                canvas.drawPart(*m_frame, {column.from, row.from, column.length, row.length},
                                {column.shownFrom, row.shownFrom + copy * height, column.shownLength, height}, toWindow,
                                tint);
            }
        }
    }
}

}  // namespace engine
