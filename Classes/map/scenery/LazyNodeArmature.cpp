/*
 * Loads an attraction's sheets in the background, builds its armature when the last one has
 * arrived, and measures the room a figure takes up while it moves. asyncLoad sends one request per
 * image, ImageLoaded counts the arrivals, and the last arrival builds and shows the figure through
 * forceLoad. After that, releaseViewLoad and forceLoad merely hide and show the same armature.
 */
#include "Classes/map/scenery/LazyNodeArmature.h"

#include "Classes/foundation/shared/TextureFormat.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The pose is looked at this often as the figure moves; a sixtieth of a second is one frame of a movement.
constexpr float kSweepStep = 1.f / 30;
// Ends the sweep of a movement that never ends.
constexpr int kMostSweepSteps = 3000;

}  // namespace

std::vector<Rect> SweptImages(const Armature& figure, const std::vector<std::string>& movements) {
    // The movements are played on a second armature built from the same record, so the figure
    // itself keeps its pose and its animation.
    const auto stand = make<Armature>(figure.record());
    stand->setAnchor(figure.anchor());
    stand->setPosition(figure.position());
    stand->setScale(figure.scale());
    std::vector<Rect> swept(figure.record().bones.size());
    const auto takePose = [&] {
        const std::vector<Rect> now = stand->imageBoxes();
        for (std::size_t bone = 0; bone < now.size(); ++bone) {
            // A bone without an image at this moment has an empty box, and uniting with it could
            // stretch the result towards the origin.
            if (now[bone].size() == Size{}) continue;
            swept[bone] = swept[bone].size() == Size{} ? now[bone] : swept[bone].united(now[bone]);
        }
    };
    takePose();
    for (const std::string& movement : movements) {
        stand->animation().play(movement, Looping::Once);
        // At 3000 steps of a thirtieth of a second, at most 100 seconds of a movement are swept.
        for (int step = 0; stand->animation().isPlaying() && step < kMostSweepSteps; ++step) {
            stand->animation().advance(kSweepStep);
            takePose();
        }
    }
    // Bones that showed no image drop out, so a position in the result no longer tells which bone
    // it was.
    std::erase(swept, Rect{});
    return swept;
}

Ref<LazyNodeArmature> LazyNodeArmature::create(std::function<void()> loadData, std::vector<std::string> plists,
                                               std::vector<std::string> images, std::string livingMovement,
                                               std::string appearMovement, Size size, Creator creator,
                                               PixelFormat pixelFormat) {
    auto node = make<LazyNodeArmature>();
    node->m_loadData = std::move(loadData);
    node->m_plists = std::move(plists);
    node->m_images = std::move(images);
    node->m_livingMovement = std::move(livingMovement);
    node->m_appearMovement = std::move(appearMovement);
    node->m_size = size;
    node->m_creator = std::move(creator);
    node->m_pixelFormat = pixelFormat;
    const auto batch = BatchNode::create();
    node->addChild(batch);
    // A bare pointer, valid for as long as the batch stays a child of the node.
    node->m_batch = batch;
    return node;
}

void LazyNodeArmature::asyncLoad() {
    if (isCaching() || isLoaded()) return;
    const TextureFormat format(m_pixelFormat);
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        textures().loadInBackground(m_images[i], this, [this, i](Texture* texture) { ImageLoaded(i, texture); });
    }
    m_caching = true;
}

// After a failed load the attraction goes on counting as caching, so it is never asked for again.
void LazyNodeArmature::ImageLoaded(std::size_t image, Texture* texture) {
    if (isLoaded() || !texture) return;
    frames().addSheet(m_plists[image], texture);
    // Sheets may arrive in any order. With two images the first arrival brings the count to 1 and
    // stops here, and the second goes on to build.
    if (++m_loadedImages < m_images.size()) return;
    // The data must be registered before the creator runs, since the creator makes the armature
    // from it.
    m_loadData();
    m_armature = m_creator(this);
    forceLoad();
    m_caching = false;
}

void LazyNodeArmature::forceLoad() {
    // Before the armature is built this does nothing, and does not load it either. A figure
    // already on show is left alone, so repeated calls do not restart its animation; one that was
    // hidden plays its appearance again.
    if (!m_armature || (isLoaded() && !m_hiddenByView)) return;
    m_hiddenByView = false;
    m_armature->setVisible(true);
    if (!m_armature->parent()) m_batch->addChild(m_armature);
    m_armature->animation().playList({m_appearMovement, m_livingMovement});
}

void LazyNodeArmature::TouchedEvent(Point point) {
    if (!isLoaded() || m_armature->animation().isPlaying()) return;
    const Size area = m_size * m_batch->scale();
    // The area is centred on the batch. A size of 400 by 200 at scale 0.5, with the batch at (300,
    // 900), takes touches from x 200 to 400 and y 850 to 950.
    if (Rect(m_batch->position() - area.centre(), area).contains(point)) m_armature->animation().play(m_livingMovement);
}

void LazyNodeArmature::releaseViewLoad() {
    if (!isLoaded()) return;
    // The armature keeps its parent, so isLoaded stays true and this flag alone lets forceLoad
    // show it again.
    m_hiddenByView = true;
    m_armature->setVisible(false);
}
