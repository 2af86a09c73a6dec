/*
 * Lays a list of rich elements out as nodes below one container. Changes to the list or the mode
 * only raise a flag, and formatText, which the renderer calls when it is drawn, then rebuilds
 * everything. Elements become nodes gathered in m_lines, while m_spaceLeft tracks the width still
 * free in the last line. formarRenderers then gives the nodes their places, hands them to the
 * container and empties m_lines. In the free layout all nodes stay in the first line, which then
 * is only a list.
 */
#include "Classes/map/richtext/UIRichText.h"

#include <algorithm>

using namespace engine;

namespace vezazez_gui {
namespace {

constexpr int kContentZ = 1;
// Tags start at 0 in the first line, at 10 in the second and at 20 in the third.
constexpr int kTagsPerLine = 10;

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx. The end of the text
// counts as outside, so a cut there is allowed.
bool IsInsideCharacter(std::string_view text, std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80;
}

// How many bytes of a text are likely to fit when only `share` of its width does. It never splits a character.
std::size_t EstimateCut(std::string_view text, float share, bool atLeastOne) {
    // Ten bytes and a share of 0.35 give a cut at 3, which then moves back if byte 3 lies within a
    // character. The clamp turns a negative share, from a line that is already overfull, into 0.
    auto cut = static_cast<std::size_t>(static_cast<float>(text.size()) * std::clamp(share, 0.f, 1.f));
    while (cut > 0 && IsInsideCharacter(text, cut)) --cut;
    if (cut > 0 || !atLeastOne) return cut;
    // Takes the whole first character, however many bytes it has. The text must not be empty here,
    // and the caller has left its loop before that could happen.
    do {
        ++cut;
    } while (IsInsideCharacter(text, cut));
    return cut;
}

}  // namespace

void UIRichText::initRenderer() {
    setRenderer(UIRichTextRenderer::create(this));
    m_container->setAnchor(kAnchorCentre);
    renderer()->addChild(m_container, kContentZ);
}

void UIRichText::insertElement(UIRichElement* element) {
    m_elements.insert(m_elements.begin() + m_insertPosition++, element);
    m_needsFormatting = true;
}

void UIRichText::pushBackElement(UIRichElement* element) {
    m_elements.emplace_back(element);
    m_needsFormatting = true;
}

void UIRichText::removeElement(int index) {
    if (index < 0 || index >= std::ssize(m_elements)) return;
    m_elements.erase(m_elements.begin() + index);
    // Keeps the border between inserted and pushed-back elements. With A and B inserted before X
    // the position is 2; once A is gone it must be 1, or the next insertion would land behind X.
    if (index < m_insertPosition) --m_insertPosition;
    m_needsFormatting = true;
}

void UIRichText::setSize(Size size) {
    m_size = size;
    setContentSize(size);
}

void UIRichText::ignoreContentAdaptWithSize(bool ignore) {
    const RichLayout layout = ignore ? RichLayout::Free : RichLayout::Wrapping;
    if (std::exchange(m_layout, layout) != layout) m_needsFormatting = true;
}

void UIRichText::setAnchor(Point anchor) {
    Widget::setAnchor(anchor);
    m_container->setAnchor(anchor);
}

void UIRichText::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    renderer()->setVisible(enabled);
}

void UIRichText::formatText() {
    // Clearing the flag first makes repeated calls cheap, and a request raised during the layout
    // survives until the next call.
    if (!std::exchange(m_needsFormatting, false)) return;
    // The nodes that elements own are placed again, with their actions.
    m_container->removeAllChildren(Cleanup::No);
    // A line must exist before the first element, because pushToContainer adds to the last one and
    // placeFreely reads the first.
    addNewLine();
    for (const auto& element : m_elements) handleElement(*element);
    formarRenderers();
}

void UIRichText::handleElement(const UIRichElement& element) {
    // Here each element gives one node: texts are not split, and a line break opens no line.
    if (m_layout == RichLayout::Free) {
        const auto node = element.createNode(m_layout);
        node->setOpacity(element.opacity);
        return pushToContainer(node);
    }
    switch (element.kind) {
        case RichKind::NewLine: return addNewLine();
        case RichKind::Text: return handleTextRenderer(static_cast<const UIRichElementText&>(element));
        case RichKind::Image: return handleImageRenderer(static_cast<const UIRichElementImage&>(element));
        default: return handleCustomRenderer(element.createNode(m_layout));
    }
}

void UIRichText::handleImageRenderer(const UIRichElementImage& element) {
    // The spacer wraps like any other item, so it can end one line while its picture begins the
    // next.
    if (const Size size = element.spacer(); size.width > 0 || size.height > 0) {
        const auto spacer = Node::create();
        spacer->setContentSize(size);
        handleCustomRenderer(spacer);
    }
    handleCustomRenderer(element.createNode(m_layout));
}

void UIRichText::addNewLine() {
    m_spaceLeft = m_size.width;
    m_lines.emplace_back();
}

void UIRichText::pushToContainer(Node* node) {
    m_lines.back().emplace_back(node);
}

void UIRichText::handleCustomRenderer(Node* node) {
    const float width = node->contentSize().width;
    // An item wider than the box is still placed. m_spaceLeft then falls below zero, which sends
    // the next picture to a new line.
    if (width > m_spaceLeft) addNewLine();
    m_spaceLeft -= width;
    pushToContainer(node);
}

// A text breaks where its estimated width runs out, even inside a word.
void UIRichText::handleTextRenderer(const UIRichElementText& element) {
    for (std::string_view rest = element.text();;) {
        const auto label = element.createLabel(rest);
        const float width = label->contentSize().width;
        // An empty text ends here even when m_spaceLeft is below zero, so EstimateCut gets at
        // least one byte.
        if (width <= m_spaceLeft || rest.empty()) {
            m_spaceLeft -= width;
            return pushToContainer(label);
        }
        // A fresh line takes a character even if that is too wide for it.
        const std::size_t cut = EstimateCut(rest, width > 0 ? m_spaceLeft / width : 0, m_lines.back().empty());
        if (cut > 0) pushToContainer(element.createLabel(rest.substr(0, cut)));
        rest.remove_prefix(cut);
        if (rest.empty()) {
            // The width was more than the space left, so this goes below zero and the line counts
            // as full.
            m_spaceLeft -= width;
            return;
        }
        addNewLine();
    }
}

void UIRichText::formarRenderers() {
    for (const auto& line : m_lines) {
        // Both ways of placing count from a node's bottom-left corner.
        for (const auto& node : line) node->setAnchor(kAnchorBottomLeft);
    }
    const Size size = m_layout == RichLayout::Wrapping ? stackLines() : placeFreely();
    m_container->setContentSize(size);
    setContentSize(size);
    m_lines.clear();
}

Size UIRichText::stackLines() {
    float y = m_size.height;
    int firstTag = 0;
    for (const auto& line : m_lines) {
        float height = 0;
        for (const auto& node : line) height = std::max(height, node->contentSize().height);
        y -= height + m_verticalSpace;
        float x = 0;
        for (int tag = firstTag; const auto& node : line) {
            node->setPosition({x, y});
            m_container->addChild(node, kContentZ, tag++);
            x += node->contentSize().width;
        }
        firstTag += kTagsPerLine;
    }
    return m_size;
}

// The nodes already have the positions that their elements gave them. A node at x 30 that is 50
// wide stretches the extent to 80; the extent starts at zero, so it cannot become negative.
Size UIRichText::placeFreely() {
    Size extent;
    for (int tag = 0; const auto& node : m_lines.front()) {
        m_container->addChild(node, kContentZ, tag++);
        extent.width = std::max(extent.width, node->x() + node->contentSize().width);
        extent.height = std::max(extent.height, node->y() + node->contentSize().height);
    }
    return extent;
}

}  // namespace vezazez_gui
