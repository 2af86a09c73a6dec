#pragma once

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"

// The pieces that a UIRichText shows. A position counts only where the widget places its elements freely.
namespace vezazez_gui {

enum class RichKind { Text, Image, ImageFrame, DoubleImageFrame, ImageFrameWithFX, NewLine, CustomNode };

enum class RichLayout { Wrapping, Free };

class UIRichElement : public engine::Object {
public:
    const RichKind kind;
    const int opacity;

    // The node that shows the element. Its content size is the room that it takes.
    virtual engine::Ref<engine::Node> createNode(RichLayout layout) const = 0;

protected:
    UIRichElement(RichKind elementKind, int elementOpacity) : kind(elementKind), opacity(elementOpacity) {}
};

class UIRichElementText : public UIRichElement {
public:
    static engine::Ref<UIRichElementText> create(engine::Rgb color, int opacity, std::string text, std::string font,
                                                 float fontSize);

    const std::string& text() const { return m_text; }
    // A label for a part of the text.
    engine::Ref<engine::Node> createLabel(std::string_view part) const;
    engine::Ref<engine::Node> createNode(RichLayout) const override { return createLabel(m_text); }

private:
    explicit UIRichElementText(int elementOpacity) : UIRichElement(RichKind::Text, elementOpacity) {}

    std::string m_text;
    std::string m_font;
    engine::Rgb m_color;
    float m_fontSize = 0;
};

// A picture from a file. In wrapping text an empty spacer may lead it.
class UIRichElementImage : public UIRichElement {
public:
    static engine::Ref<UIRichElementImage> create(int opacity, std::string file, engine::Point scale,
                                                  engine::Size spacer, engine::Point position);

    engine::Size spacer() const { return m_spacer; }
    engine::Ref<engine::Node> createNode(RichLayout) const override;

private:
    explicit UIRichElementImage(int elementOpacity) : UIRichElement(RichKind::Image, elementOpacity) {}

    std::string m_file;
    engine::Point m_scale;
    engine::Size m_spacer;
    engine::Point m_position;
};

struct RichFrame {
    std::string name;
    engine::Point scale{1, 1};
    // Below 1 it is the picture's own height.
    int lineHeight = 0;
    engine::Point position;
};

class UIRichElementImageFrame : public UIRichElement {
public:
    static engine::Ref<UIRichElementImageFrame> create(int opacity, RichFrame frame);

    engine::Ref<engine::Node> createNode(RichLayout) const override;

protected:
    UIRichElementImageFrame(RichKind elementKind, int elementOpacity, RichFrame frame)
        : UIRichElement(elementKind, elementOpacity), m_frame(std::move(frame)) {}

    RichFrame m_frame;
};

// A frame that is laid on the bottom-left corner of another.
struct RichOverlay {
    std::string name;
    float rotation = 0;
    float scale = 1;
    engine::Point anchor{};
};

class UIRichElementDoubleImageFrame : public UIRichElementImageFrame {
public:
    static engine::Ref<UIRichElementDoubleImageFrame> create(int opacity, RichFrame frame, RichOverlay overlay);

    engine::Ref<engine::Node> createNode(RichLayout layout) const override;

private:
    UIRichElementDoubleImageFrame(int elementOpacity, RichFrame frame, RichOverlay overlay)
        : UIRichElementImageFrame(RichKind::DoubleImageFrame, elementOpacity, std::move(frame)),
          m_overlay(std::move(overlay)) {}

    RichOverlay m_overlay;
};

struct RichEffects {
    // It is sized to the picture and started when the element is placed.
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::Node> sprite;
    // The picture repeats it for ever.
    engine::Action action;
};

class UIRichElementImageFrameWithFX : public UIRichElementImageFrame {
public:
    static engine::Ref<UIRichElementImageFrameWithFX> create(int opacity, RichFrame frame, RichEffects effects);

    engine::Ref<engine::Node> createNode(RichLayout layout) const override;

private:
    UIRichElementImageFrameWithFX(int elementOpacity, RichFrame frame, RichEffects effects)
        : UIRichElementImageFrame(RichKind::ImageFrameWithFX, elementOpacity, std::move(frame)),
          m_effects(std::move(effects)) {}

    RichEffects m_effects;
};

class UIRichElementNewLine : public UIRichElement {
public:
    static engine::Ref<UIRichElementNewLine> create() { return new UIRichElementNewLine; }

    engine::Ref<engine::Node> createNode(RichLayout) const override;

private:
    UIRichElementNewLine() : UIRichElement(RichKind::NewLine, 0) {}
};

class UIRichElementCustomNode : public UIRichElement {
public:
    static engine::Ref<UIRichElementCustomNode> create(int opacity, engine::Node* node) {
        return new UIRichElementCustomNode(opacity, node);
    }

    engine::Ref<engine::Node> createNode(RichLayout) const override { return m_node; }

private:
    UIRichElementCustomNode(int elementOpacity, engine::Node* node)
        : UIRichElement(RichKind::CustomNode, elementOpacity), m_node(node) {}

    engine::Ref<engine::Node> m_node;
};

}  // namespace vezazez_gui
