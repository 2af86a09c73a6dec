#pragma once

#include <map>
#include <string>

#include "engine/render/Texture.h"

// The last few pictures that came over the network, by friend id or URL.
class WebSpriteCache {
public:
    static WebSpriteCache* getInstance();

    // Null when the key is not cached.
    engine::Texture* get(const std::string& key) const;
    // A full cache makes room by dropping its smallest key.
    void put(const std::string& key, engine::Texture* texture);

private:
    static constexpr std::size_t kCapacity = 10;

    std::map<std::string, engine::Ref<engine::Texture>> m_textures;
};
