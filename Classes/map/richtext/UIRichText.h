#pragma once

#include <vector>

#include "Classes/map/richtext/UIRichElement.h"
#include "engine/ui/Widget.h"

namespace vezazez_gui {

// Shows a list of texts and pictures, which either wrap into lines from the top down or keep their own positions.
// It lays them out when it is next drawn, so a batch of changes costs one layout.
class UIRichText : public engine::Widget {
public:
    static engine::Ref<UIRichText> create() { return engine::makeInitialised<UIRichText>(); }

    // Inserted elements keep their order, and come before all that were pushed back.
    void insertElement(UIRichElement* element);
    void pushBackElement(UIRichElement* element);
    // An index outside the list is ignored.
    void removeElement(int index);
    // Only asks for a new layout; the list stays as it is.
    void removeElement(const UIRichElement*) { m_needsFormatting = true; }

    // The box that the lines fill.
    void setSize(engine::Size size);
    // Takes effect with the next layout.
    void setVerticalSpace(float space) { m_verticalSpace = space; }
    // True places the elements freely, and sizes the widget to them.
    void ignoreContentAdaptWithSize(bool ignore);
    void setAnchor(engine::Point anchor) override;
    void setEnabled(bool enabled) override;

    // The node that holds what was laid out, and its size.
    const engine::Node& container() const { return *m_container; }
    engine::Size getContentSize() const { return m_container->contentSize(); }

    void formatText();

protected:
    void initRenderer() override;

private:
    using Line = std::vector<engine::Ref<engine::Node>>;

    void addNewLine();
    void pushToContainer(engine::Node* node);
    void handleElement(const UIRichElement& element);
    void handleTextRenderer(const UIRichElementText& element);
    void handleImageRenderer(const UIRichElementImage& element);
    void handleCustomRenderer(engine::Node* node);
    void formarRenderers();
    engine::Size stackLines();
    engine::Size placeFreely();

    bool m_needsFormatting = true;
    RichLayout m_layout = RichLayout::Wrapping;
    std::vector<engine::Ref<UIRichElement>> m_elements;
    int m_insertPosition = 0;
    engine::Size m_size;
    float m_verticalSpace = 0;
    engine::Ref<engine::Node> m_container = engine::Node::create();

    // These two live only during a layout.
    std::vector<Line> m_lines;
    float m_spaceLeft = 0;
};

// Lays its widget out just before the widget is drawn.
class UIRichTextRenderer : public engine::Node {
public:
    static engine::Ref<UIRichTextRenderer> create(UIRichText* widget) {
        return engine::make<UIRichTextRenderer>(widget);
    }

    explicit UIRichTextRenderer(UIRichText* widget) : m_widget(widget) {}

protected:
    void draw(engine::Canvas&, const engine::Transform&, engine::Rgba) override { m_widget->formatText(); }

private:
    UIRichText* m_widget;
};

}  // namespace vezazez_gui
