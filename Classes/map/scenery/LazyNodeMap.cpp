/*
 * Loads one tile picture, either in the background through asyncLoad or at once through forceLoad,
 * and attaches it as a sprite. releaseViewLoad detaches the sprite but keeps it for the next
 * forceLoad, while releaseLoad gives it up, so that the picture has to be requested again.
 */
#include "Classes/map/scenery/LazyNodeMap.h"

#include "Classes/foundation/shared/TextureFormat.h"
#include "engine/core/Log.h"

using namespace engine;

Ref<LazyNodeMap> LazyNodeMap::create(std::string imageName) {
    return make<LazyNodeMap>(std::move(imageName));
}

void LazyNodeMap::asyncLoad() {
    if (isCaching() || m_sprite) return;
    m_caching = true;
    log::info("[{}] Image async req", m_imageName);
    const TextureFormat format(PixelFormat::RGB888);
    textures().loadInBackground(m_imageName, this, [this](Texture* texture) { ImageLoaded(texture); });
}

void LazyNodeMap::ImageLoaded(Texture* texture) {
    m_caching = false;
    // If forceLoad made the sprite while the request was under way, the late texture is ignored; a
    // second sprite would replace the one on show.
    if (!texture || m_sprite) return;
    log::info("[{}] Image loaded", m_imageName);
    m_sprite = Sprite::fromTexture(texture);
    forceLoad();
}

void LazyNodeMap::forceLoad() {
    if (isLoaded()) return;
    if (!m_sprite) {
        const TextureFormat format(PixelFormat::RGB888);
        m_sprite = Sprite::create(m_imageName);
    }
    log::info("[{}] Image force load", m_imageName);
    m_sprite->setAnchor(kAnchorBottomLeft);
    addChild(m_sprite);
}

void LazyNodeMap::releaseLoad() {
    if (!m_sprite) return;
    log::info("[{}] Image release", m_imageName);
    m_sprite->removeFromParent();
    m_sprite = nullptr;
}

void LazyNodeMap::releaseViewLoad() {
    if (!isLoaded()) return;
    log::info("[{}] Image releaseViewLoad", m_imageName);
    m_sprite->removeFromParent();
}
