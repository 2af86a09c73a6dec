/*
 * Plays a world's comic, picked from a fixed table, and returns to the map below it. init looks up
 * the row and must succeed before setScene, which registers the armature, builds the page and
 * starts it. When the last movement completes, the screen fades, its scene is popped and the map
 * is told of the unlocked world if that was asked for.
 */
#include "Classes/comics/ComicsWorldLayer.h"

#include <algorithm>
#include <optional>

#include "Classes/map/LevelsMapLayer.h"
#include "engine/armature/ArmatureRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

using namespace engine;

// Stays outside the unnamed namespace because the header declares it for m_comic; inside, it would
// be a different type.
struct WorldComic {
    int world;
    std::string armature;
    std::vector<std::string> movements;
    Size page;
    // The anchor lies on the page's left edge. Without a y it keeps the armature's own.
    float anchorX;
    std::optional<float> anchorY;
    // Where the anchor stands, as a share of the window's height.
    float heightInWindow;
};

namespace {

// Each row needs at least one movement, since the callback compares with the last. The table is
// never changed, so m_comic can point into it.
const std::vector<WorldComic> kComics{
    {1, "ZuvorEvida", {"BearBlink", "BearWalck"}, {595, 960}, 0.20434228f, 0.086845465f, 0},
    {2, "AirBaloon", {"AirBaloon"}, {768, 1213}, 0.14f, std::nullopt, 0.5f},
};

}  // namespace

Ref<Scene> ComicsWorldLayer::createScene(int world, LevelsMapLayer* map, bool unlockAtEnd) {
    const auto layer = create(world, map, unlockAtEnd);
    return layer ? Scene::create(layer) : nullptr;
}

Ref<ComicsWorldLayer> ComicsWorldLayer::create(int world, LevelsMapLayer* map, bool unlockAtEnd) {
    return makeInitialised<ComicsWorldLayer>(world, map, unlockAtEnd);
}

ComicsWorldLayer::~ComicsWorldLayer() {
    log::info("destructing ComicsWorldLayer");
}

bool ComicsWorldLayer::init(int world, LevelsMapLayer* map, bool unlockAtEnd) {
    const auto comic = std::ranges::find(kComics, world, &WorldComic::world);
    if (comic == kComics.end()) return false;
    m_comic = &*comic;
    m_movements = comic->movements;
    m_map = map;
    m_unlockAtEnd = unlockAtEnd;
    return true;
}

void ComicsWorldLayer::PreloadCache() {
    armatures().addFile(m_comic->armature + ".ExportJson");
}

void ComicsWorldLayer::setScene() {
    PreloadCache();
    BuildPage(m_comic->armature, m_comic->page);
    Armature* armature = GetArmature();
    armature->setAnchor({m_comic->anchorX, m_comic->anchorY.value_or(armature->anchor().y)});
    // In a window 1024 high, world 1 has its anchor at y = 0 and world 2 at 512.
    armature->setPosition({0, windowSize().height * m_comic->heightInWindow});
    Play();
}

void ComicsWorldLayer::comicsCallbackHandler(Armature*, MovementEvent event, const std::string& movement) {
    if (event == MovementEvent::Complete && movement == m_movements.back()) comicsEnded();
}

void ComicsWorldLayer::comicsEnded() {
    FadeOut([this] {
        director().popScene();
        if (m_unlockAtEnd) m_map->WorldUnlocked(m_comic->world);
    });
}
