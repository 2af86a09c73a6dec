/*
 * Holds up to ten textures by key in one shared instance that is never deleted.
 */
#include "Classes/online/pictures/WebSpriteCache.h"

using namespace engine;

WebSpriteCache* WebSpriteCache::getInstance() {
    static auto* instance = new WebSpriteCache;
    return instance;
}

Texture* WebSpriteCache::get(const std::string& key) const {
    const auto entry = m_textures.find(key);
    return entry == m_textures.end() ? nullptr : entry->second.get();
}

void WebSpriteCache::put(const std::string& key, Texture* texture) {
    // Putting a key that is already held drops nothing, since the size does not grow.
    if (!m_textures.contains(key) && m_textures.size() >= kCapacity) m_textures.erase(m_textures.begin());
    m_textures[key] = texture;
}
