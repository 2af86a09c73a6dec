#pragma once

#include "engine/text/TextStyle.h"
#include "engine/ui/Widget.h"

namespace engine {

class CharMapLabel;
class Label;

// A widget that shows text in a TrueType font. Its size follows the text unless it is given a box.
class Text : public Widget {
public:
    Text();
    ~Text() override;

    void setText(std::string_view text);
    const std::string& text() const { return m_text; }
    void setStyle(TextStyle style);
    void setFontSize(float size);
    // Fixes the widget's size. Text that is too large for it shrinks until it fits.
    void setBox(Size size);

protected:
    void arrange() override;

private:
    void refresh();

    std::string m_text;
    TextStyle m_style;
    Ref<Label> m_label;
    bool m_boxed = false;
};

// A widget that shows digits from a character map. Its size follows the text.
class CharMapText : public Widget {
public:
    CharMapText();
    ~CharMapText() override;

    void setCharMap(std::string_view file, Size cell);
    void setText(std::string_view text);
    const std::string& text() const { return m_text; }

protected:
    void arrange() override;

private:
    std::string m_text;
    Ref<CharMapLabel> m_label;
};

}  // namespace engine
