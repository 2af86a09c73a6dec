#pragma once

#include "engine/render/TextureCache.h"

// While one of these lives, new textures get its format; afterwards they get the game's usual one.
class TextureFormat {
public:
    explicit TextureFormat(engine::PixelFormat format = engine::PixelFormat::RGBA8888) {
        engine::textures().setDefaultFormat(format);
    }
    ~TextureFormat() { engine::textures().setDefaultFormat(engine::PixelFormat::RGBA4444); }
};
