#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/map/scenery/ILazyNode.h"
#include "engine/armature/Armature.h"
#include "engine/render/TextureCache.h"

// What the figure covers as it plays each movement once from the start, standing where it stands now: for each of its
// bones, the box around all the places of its image, in the figure's parent.
std::vector<engine::Rect> SweptImages(const engine::Armature& figure, const std::vector<std::string>& movements);

// One animated attraction. It is built when its last sheet has arrived, and then lives as long as the map.
class LazyNodeArmature : public ILazyNode {
public:
    // Builds the armature and places the node's batch. The node attaches the armature itself.
    using Creator = std::function<engine::Ref<engine::Armature>(LazyNodeArmature*)>;

    // `loadData` registers the armature's data. Sheet i describes image i. `size` is that of the area to touch.
    static engine::Ref<LazyNodeArmature> create(std::function<void()> loadData, std::vector<std::string> plists,
                                                std::vector<std::string> images, std::string livingMovement,
                                                std::string appearMovement, engine::Size size, Creator creator,
                                                engine::PixelFormat pixelFormat);

    engine::Node* GetBatch() const { return m_batch; }
    engine::Armature* GetArmature() const { return m_armature; }

    void asyncLoad() override;
    void forceLoad() override;
    void releaseLoad() override {}
    void TouchedEvent(engine::Point point) override;
    void releaseViewLoad() override;
    bool isCaching() const override { return m_caching; }
    bool isLoaded() const override { return m_armature && m_armature->parent(); }

private:
    void ImageLoaded(std::size_t image, engine::Texture* texture);

    bool m_caching = false;
    bool m_hiddenByView = true;
    std::string m_livingMovement;
    std::string m_appearMovement;
    std::vector<std::string> m_plists;
    std::vector<std::string> m_images;
    std::function<void()> m_loadData;
    engine::Size m_size;
    engine::PixelFormat m_pixelFormat = engine::PixelFormat::RGBA4444;
    Creator m_creator;
    std::size_t m_loadedImages = 0;
    engine::Node* m_batch = nullptr;
    engine::Ref<engine::Armature> m_armature;
};
