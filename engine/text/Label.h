#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/text/TextStyle.h"

namespace engine {

class SpriteFrame;

// UTF-8 text in a TrueType font, anchored at its centre. Its size follows its text at once, and `setColor` tints it.
class Label : public Node {
public:
    Label();
    ~Label() override;
    static Ref<Label> create(std::string_view text, std::string_view fontFile, float fontSize);
    static Ref<Label> create(std::string_view text, TextStyle style);

    void setText(std::string_view text);
    const std::string& text() const { return m_text; }

    void setStyle(TextStyle style);
    void setFontSize(float size);
    float fontSize() const { return m_style.size; }

protected:
    void draw(Canvas& canvas, const Transform& toWindow, Rgba tint) override;

private:
    void textChanged();

    std::string m_text;
    TextStyle m_style;
    // The text as it was last drawn, and the em, in the display's pixels, that it was made with.
    Ref<SpriteFrame> m_picture;
    int m_pixelSize = 0;
};

}  // namespace engine
