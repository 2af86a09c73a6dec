#include "engine/text/Label.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/text/TextPicture.h"

namespace engine {
namespace {

constexpr float kSmallestEm = 16;
constexpr float kLargestEm = 256;
// Rendering a little finer than shown keeps edges smooth wherever the label stands between pixels.
constexpr float kSharpness = 1.35f;
// A label that grows or shrinks keeps its picture while that is this many times as fine as what is shown.
constexpr float kCoarsest = 1;
constexpr float kFinest = 2;

}  // namespace

Label::Label() {
    Node::setAnchor(kAnchorCentre);
}

Label::~Label() = default;

Ref<Label> Label::create(std::string_view text, std::string_view fontFile, float fontSize) {
    return create(text, TextStyle{.font = std::string(fontFile), .size = fontSize});
}

Ref<Label> Label::create(std::string_view text, TextStyle style) {
    auto label = make<Label>();
    label->m_text = text;
    label->setStyle(std::move(style));
    return label;
}

void Label::setText(std::string_view text) {
    if (m_text == text) return;
    m_text = text;
    textChanged();
}

void Label::setStyle(TextStyle style) {
    m_style = std::move(style);
    textChanged();
}

void Label::setFontSize(float size) {
    m_style.size = size;
    textChanged();
}

void Label::textChanged() {
    m_picture = nullptr;
    setContentSize(measureText(m_text, m_style));
}

void Label::draw(Canvas& canvas, const Transform& toWindow, Rgba tint) {
    const float em = m_style.size * std::max(toWindow.xAxis.length(), toWindow.yAxis.length()) * canvas.pixelsPerUnit();
    if (m_text.empty() || !(em >= 1)) return;
    const float shown = std::clamp(em, kSmallestEm, kLargestEm);
    const float fineness = static_cast<float>(m_pixelSize) / shown;
    if (!m_picture || fineness < kCoarsest || fineness > kFinest) {
        m_pixelSize = static_cast<int>(shown * kSharpness);
        m_picture = textPicture(m_text, m_style, m_pixelSize);
    }
    canvas.drawFrame(*m_picture, toWindow, tint);
}

}  // namespace engine
