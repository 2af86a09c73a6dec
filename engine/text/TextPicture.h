#pragma once

#include <string>

#include "engine/render/SpriteFrame.h"
#include "engine/text/TextStyle.h"

namespace engine {

// The text as a frame of the size that `measureText` gives, rendered with an em of `pixelSize` pixels. Recent pictures
// are kept, so that labels which show the same text share one texture.
Ref<SpriteFrame> textPicture(const std::string& text, const TextStyle& style, int pixelSize);

}  // namespace engine
