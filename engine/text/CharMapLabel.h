#pragma once

#include <string>
#include <string_view>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// Text from a picture of equal cells, one for each character from `first` on, in rows from the top left. It is
// anchored at its bottom left and is one cell wide for each character. Characters without a cell leave a gap.
class CharMapLabel : public Node {
public:
    static Ref<CharMapLabel> create(std::string_view text, std::string_view file, int cellWidth, int cellHeight,
                                    char first = '0');

    void setText(std::string_view text);
    const std::string& text() const { return m_text; }

protected:
    void draw(Canvas& canvas, const Transform& toWindow, Rgba tint) override;

private:
    std::string m_text;
    Ref<SpriteFrame> m_map;
    Size m_cell;
    char m_first = '0';
};

}  // namespace engine
