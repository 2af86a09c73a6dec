#pragma once

#include <string_view>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace world_map {

// Replaces whatever an image widget shows by a picture.
inline void ShowPictureIn(engine::Widget& holder, std::string_view file) {
    holder.renderer()->removeAllChildren();
    holder.renderer()->addChild(engine::Sprite::create(file), 1);
}

}  // namespace world_map
