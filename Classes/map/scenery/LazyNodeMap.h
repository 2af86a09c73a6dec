/*
 * Declares the lazy node for a tile picture, whose state follows from a request flag and from
 * whether its sprite exists and has a parent.
 */
#pragma once

#include <string>

#include "Classes/map/scenery/ILazyNode.h"
#include "engine/scene/Sprite.h"

// One painted tile of the map.
class LazyNodeMap : public ILazyNode {
public:
    static engine::Ref<LazyNodeMap> create(std::string imageName);

    explicit LazyNodeMap(std::string imageName) : m_imageName(std::move(imageName)) {}

    void asyncLoad() override;
    void forceLoad() override;
    void releaseLoad() override;
    void TouchedEvent(engine::Point) override {}
    void releaseViewLoad() override;
    // True for an attached tile too, unlike in LazyNodeArmature; a tile whose sprite is merely
    // detached counts as neither caching nor loaded.
    bool isCaching() const override { return m_caching || isLoaded(); }
    bool isLoaded() const override { return m_sprite && m_sprite->parent(); }

private:
    void ImageLoaded(engine::Texture* texture);

    std::string m_imageName;
    bool m_caching = false;
    engine::Ref<engine::Sprite> m_sprite;
};
