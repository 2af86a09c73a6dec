/*
 * Keeps a stretched picture under the widget's renderer, fits it to the box in arrange and resizes
 * the widget to each new picture.
 */
#include "engine/ui/ImageView.h"

#include "engine/render/FrameCache.h"

namespace engine {

void ImageView::initRenderer() {
    Widget::initRenderer();
    m_picture = make<StretchedPicture>();
    renderer()->addChild(m_picture);
}

void ImageView::arrange() {
    Widget::arrange();
    m_picture->setPosition(box().origin());
    m_picture->setContentSize(contentSize());
}

void ImageView::setPicture(std::string_view name) {
    const Ref<SpriteFrame> frame = frames().fromFile(name);
    m_picture->setFrame(frame);
    // Puts the picture back if it has been taken off the renderer.
    if (!m_picture->parent()) renderer()->addChild(m_picture);
    setContentSize(frame->size());
}

}  // namespace engine
