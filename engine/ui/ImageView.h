#pragma once

#include "engine/ui/StretchedPicture.h"
#include "engine/ui/Widget.h"

namespace engine {

// A widget that shows one picture, filling its box. Without a picture it is a holder for the game's own sprites.
class ImageView : public Widget {
public:
    // From a picture file or a cached frame. The widget takes the picture's size.
    void setPicture(std::string_view name);
    void setStretch(Stretch stretch) { m_picture->setStretch(stretch); }

protected:
    void initRenderer() override;
    void arrange() override;
    void tintPicture(Rgb color) { m_picture->setColor(color); }

private:
    Ref<StretchedPicture> m_picture;
};

}  // namespace engine
