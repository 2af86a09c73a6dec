/*
 * Shows text through a label that hangs from the widget's renderer. Text set early is only stored
 * until setStyle or setCharMap makes the label. Later changes update the label and set the content
 * size, which makes Widget call arrange to place it.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/text/CharMapLabel.h"
#include "engine/text/Label.h"

namespace engine {

Text::Text() = default;
Text::~Text() = default;

void Text::setText(std::string_view text) {
    m_text = text;
    refresh();
}

void Text::setStyle(TextStyle style) {
    m_style = std::move(style);
    if (!m_label) {
        m_label = Label::create(m_text, m_style);
        renderer()->addChild(m_label);
    }
    m_label->setStyle(m_style);
    refresh();
}

void Text::setFontSize(float size) {
    m_style.size = size;
    if (m_label) setStyle(m_style);
}

void Text::setBox(Size size) {
    m_boxed = true;
    setContentSize(size);
}

void Text::refresh() {
    if (!m_label) return;
    m_label->setText(m_text);
    // A boxed widget sets its own size again just to run arrange, so that the new text is fitted.
    setContentSize(m_boxed ? contentSize() : m_label->contentSize());
}

void Text::arrange() {
    Widget::arrange();
    if (!m_label) return;
    const Size needed = m_label->contentSize();
    const Rect room = box();
    if (needed.width > 0 && needed.height > 0) {
        // The scale never exceeds 1, so text shrinks but is not enlarged: 300 by 40 in a box of
        // 150 by 50 gives 0.5.
        m_label->setScale(std::min({1.0f, room.width / needed.width, room.height / needed.height}));
    }
    // One share serves as both anchor and position, so right-aligned text ends at the right edge.
    const float side = m_style.align == Align::Left ? 0 : m_style.align == Align::Right ? 1 : 0.5f;
    m_label->setAnchor({side, 0.5f});
    m_label->setPosition({room.x + side * room.width, room.centre().y});
}

CharMapText::CharMapText() = default;
CharMapText::~CharMapText() = default;

void CharMapText::setCharMap(std::string_view file, Size cell) {
    renderer()->removeChild(m_label);
    m_label = CharMapLabel::create(m_text, file, static_cast<int>(cell.width), static_cast<int>(cell.height));
    renderer()->addChild(m_label);
    setContentSize(m_label->contentSize());
}

void CharMapText::setText(std::string_view text) {
    m_text = text;
    if (!m_label) return;
    m_label->setText(text);
    setContentSize(m_label->contentSize());
}

void CharMapText::arrange() {
    Widget::arrange();
    if (m_label) m_label->setPosition(box().origin());
}

}  // namespace engine
