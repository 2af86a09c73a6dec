/*
 * Draws text by copying cells out of one picture, each cell found from its character's distance to
 * m_first.
 */
#include "engine/text/CharMapLabel.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/render/FrameCache.h"

namespace engine {

Ref<CharMapLabel> CharMapLabel::create(std::string_view text, std::string_view file, int cellWidth, int cellHeight,
                                       char first) {
    auto label = make<CharMapLabel>();
    label->m_map = frames().fromFile(file);
    label->m_cell = {std::max(1, cellWidth), std::max(1, cellHeight)};
    label->m_first = first;
    // Comes after m_cell is set, because the content size is worked out from it.
    label->setText(text);
    return label;
}

void CharMapLabel::setText(std::string_view text) {
    m_text = text;
    setContentSize({m_cell.width * static_cast<float>(text.size()), m_cell.height});
}

void CharMapLabel::draw(Canvas& canvas, const Transform& toWindow, Rgba tint) {
    const int columns = std::max(1, static_cast<int>(m_map->size().width / m_cell.width));
    Rect place({}, m_cell);
    for (const char character : m_text) {
        if (const int index = character - m_first; index >= 0) {
            // The row is counted one further because part starts at the cell's lower edge,
            // measured up from the picture's bottom. With 4 columns, cells of 8 by 10 and a
            // picture 30 high, index 5 gives cell (1, 2) and the corner (8, 10).
            const Point cell(index % columns, index / columns + 1);
            const Rect part({cell.x * m_cell.width, m_map->size().height - cell.y * m_cell.height}, m_cell);
            canvas.drawPart(*m_map, part, place, toWindow, tint);
        }
        place.x += m_cell.width;
    }
}

}  // namespace engine
