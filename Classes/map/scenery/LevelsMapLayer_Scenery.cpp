/*
 * Fills the scrolling map with tile pictures and attractions, and loads them as the view comes
 * near. CreateTiles and CreateAttractions make the lazy nodes and the lookups by tile number and
 * by id, so both must run before anything is shown, released or touched. ShowScenery then loads
 * what the view meets, held back by the limit that UpdateLastOpenMap sets, and updateActiveNodes
 * lets go of what the view has left.
 */
#include <fmt/core.h>

#include <algorithm>

#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/map/scenery/LazyNodeArmature.h"
#include "Classes/map/scenery/LazyNodeMap.h"
#include "engine/scene/Director.h"

using namespace engine;
using namespace world_map;

namespace {

// How many tiles to either side of the view are kept ready.
constexpr int kTilesAhead = 5;

// For each last opened world, the highest tile whose attractions may load.
constexpr std::array kLastMapTiles{10, 16, 21, 27, 31, 41, 54};

constexpr int kRunningBoyZ = 25;

void ShowAttraction(ILazyNode& attraction) {
    if (attraction.isLoaded()) {
        attraction.forceLoad();
    } else {
        attraction.asyncLoad();
    }
}

}  // namespace

void LevelsMapLayer::CreateRunningBoy() {
    const auto boy = Sprite::create(SharedFiles::getInstance()->GetRunningBoyImage());
    boy->setScale(m_ground.scale * 0.5f);
    boy->setPosition({windowSize().width * 0.56f, m_ground.tileHeight * 0.42f});
    // Only queued here with its z order; it is not yet a child of any node.
    m_strips.pending.push_back({boy, kRunningBoyZ});
}

void LevelsMapLayer::CreateTiles(Size tileSize) {
    for (int index = 0; index < kTileCount; ++index) {
        const auto tile = LazyNodeMap::create(fmt::format("map_{}.jpg", index));
        tile->setContentSize(tileSize);
        tile->setScale(m_ground.scale);
        tile->setPosition(TileBand(index).origin());
        m_ground.container->addChild(tile);
        // The position in this list is the tile's number, which ShowTile and updateActiveNodes use
        // as an index.
        m_scenery.tiles.push_back(tile);
    }
}

void LevelsMapLayer::CreateAttractions(Node& layer, Node& upperLayer) {
    for (const auto& entry : m_scenery.queue) {
        const auto node = LazyNodeArmature::create(entry.loadData, entry.plists, entry.images, entry.livingMovement,
                                                   entry.appearMovement, entry.size, entry.creator, entry.format);
        (entry.aboveAvatar ? upperLayer : layer).addChild(node);
        // One tile past the last is included: an attraction on tiles 3 to 4 is listed under 3, 4
        // and 5, so it is also shown when only tile 5 is in view.
        for (int tile = entry.firstTile; tile <= entry.lastTile + 1; ++tile) {
            m_scenery.attractionsByTile[tile].push_back(node);
        }
        m_scenery.attractionsById[entry.id] = node;
    }
}

void LevelsMapLayer::UpdateLastOpenMap() {
    // The clamp keeps the index inside the table, which needs an entry for each value from 0 to
    // kGateCount. World 3 gives tile 27; a negative world counts as 0 and gives tile 10.
    const int worldIndex = std::clamp(LevelsFactory::getInstance()->GetLastOpenedWorld(), 0, kGateCount);
    m_scenery.lastOpenTile = kLastMapTiles[static_cast<std::size_t>(worldIndex)];
}

void LevelsMapLayer::ShowScenery() {
    const Rect visible = VisibleBand();
    for (int tile = 0; tile < kTileCount; ++tile) {
        if (TileBand(tile).intersects(visible)) ShowTile(tile);
    }
    // A stage that comes into view before its attraction's first tile must not be seen empty.
    for (const auto& entry : m_scenery.queue) {
        if (entry.firstTile <= m_scenery.lastOpenTile && entry.stage.intersects(visible)) {
            ShowAttraction(*m_scenery.attractionsById[entry.id]);
        }
    }
}

// Shows a tile that is in view, with its attractions, and gets its neighbours ready.
void LevelsMapLayer::ShowTile(int tile) {
    m_scenery.tiles[static_cast<std::size_t>(tile)]->forceLoad();
    if (tile <= m_scenery.lastOpenTile) {
        for (auto* attraction : m_scenery.attractionsByTile[tile]) ShowAttraction(*attraction);
    }
    // Cut off at both ends of the map: tile 3 prepares tiles 0 to 8.
    for (int near = std::max(tile - kTilesAhead, 0); near <= std::min(tile + kTilesAhead, kTileCount - 1); ++near) {
        m_scenery.tiles[static_cast<std::size_t>(near)]->asyncLoad();
    }
}

void LevelsMapLayer::AttractionArrived(const Node& batch, const std::vector<Rect>& swept) {
    Transform toMap;
    for (const Node* node = &batch; node && node != m_ground.container; node = node->parent()) {
        // Each parent's transform goes on the left, so a point passes through the innermost node
        // first. Stopping at the ground container leaves the result in map coordinates.
        toMap = node->toParent() * toMap;
    }
    std::vector<Rect> footprint;
    for (const Rect& image : swept) footprint.push_back(toMap.apply(image));
    m_scenery.footprints.insert(m_scenery.footprints.end(), footprint.begin(), footprint.end());
    // Only the new footprint is passed on; the full list keeps those of earlier arrivals as well.
    PlaceFriendsOutOf(footprint);
}

void LevelsMapLayer::updateActiveNodes() {
    // The cache still holds the pictures of the tiles that were released last time.
    textures().releaseUnused();

    const Rect visible = VisibleBand();
    // The same count as in ShowTile, so that neighbours prepared there are not released here.
    const float margin = kTilesAhead * m_ground.tileHeight;
    const Rect near(visible.x, visible.y - margin, visible.width, visible.height + 2 * margin);
    for (int tile = 0; tile < kTileCount; ++tile) {
        const auto index = static_cast<std::size_t>(tile);
        if (!IsStripInView(tile)) m_strips.nodes[index]->removeFromParent(Cleanup::No);
        if (!TileBand(tile).intersects(near)) {
            m_scenery.tiles[index]->releaseLoad();
        } else if (!TileBand(tile).intersects(visible)) {
            m_scenery.tiles[index]->releaseViewLoad();
        }
    }
    for (const auto& entry : m_scenery.queue) {
        const Rect range = TileBand(entry.firstTile).united(TileBand(entry.lastTile)).united(entry.stage);
        if (!range.intersects(visible)) m_scenery.attractionsById[entry.id]->releaseViewLoad();
    }
}

void LevelsMapLayer::onTouchesBegan(const Touch& touch) {
    if (!m_built) return;
    const Rect visible = VisibleBand();
    for (const auto& entry : m_scenery.queue) {
        if (!entry.stage.intersects(visible)) continue;
        // Adding the view's origin turns the touch from screen into map coordinates.
        m_scenery.attractionsById[entry.id]->TouchedEvent(touch.position + visible.origin());
    }
}
