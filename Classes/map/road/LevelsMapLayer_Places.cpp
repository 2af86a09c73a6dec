/*
 * Turns places measured on the map picture into button corners, and finds where the avatar stands
 * beside them. The two Fill methods flip y, so m_road holds distances from the top of the map;
 * PlaceButton and GetHatPos subtract these from the container's height to get scene coordinates.
 * The vectors must be filled before a place is looked up.
 */
#include <algorithm>
#include <iterator>

#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace world_map;

namespace {

// The top-left corner of a button, in design units.
struct DesignPlace {
    int x;
    int y;
};

// kLevelPlaces and kGatePlaces, which the build derives from assets/map/path.txt.
#include "MapPlaces.inc"

static_assert(std::size(kLevelPlaces) == LevelCase::kLevelCount);
static_assert(std::size(kGatePlaces) == kGateCount);

// The end of the seventh world lies beyond the top of the map, and has no gate.
constexpr DesignPlace kLastWorldEnd{222, 38950};

}  // namespace

int LevelsMapLayer::GetReversedY(int y) {
    return kTileCount * kTileUnits - y;
}

void LevelsMapLayer::FillLevelsPlaceDictionary(float pointsPerUnit) {
    for (const auto [x, y] : kLevelPlaces) m_road.levelPositions.push_back(Point(x, GetReversedY(y)) * pointsPerUnit);
}

void LevelsMapLayer::FillEndWorldDictionary(float pointsPerUnit) {
    const auto add = [&](DesignPlace place) {
        m_road.gatePositions.push_back(Point(place.x, GetReversedY(place.y)) * pointsPerUnit);
    };
    std::ranges::for_each(kGatePlaces, add);
    // Added last, so gatePositions holds one entry more than there are gates.
    add(kLastWorldEnd);
}

void LevelsMapLayer::PlaceButton(Node& button, Point corner) const {
    const Rect box = button.boundingBox();
    button.setPosition(
        {corner.x + box.width / 2, m_ground.container->contentSize().height - corner.y - box.height / 2});
}

// The index is clamped to the ends of points, which must hold at least one place.
Point LevelsMapLayer::GetHatPos(int index, const std::vector<Point>& points, bool remember) {
    const Point corner = points[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(points.size()) - 1))];
    const Rect avatar = m_avatar.sprite->boundingBox();
    const float left = corner.x - m_road.buttonWidth / 2;
    const float right = corner.x + m_road.buttonWidth * 1.35f;

    // The avatar keeps its side until it no longer fits there. With a window of 768, an avatar of
    // 100 and buttons of 80, a corner at x 300 changes nothing, while at 120 the left place is 80,
    // below 100, so the avatar goes right, to 228.
    const bool onTheLeft = m_avatar.onTheLeft ? left >= avatar.width : right > windowSize().width - avatar.width;
    if (remember) m_avatar.onTheLeft = onTheLeft;
    return {onTheLeft ? left : right,
            m_ground.container->contentSize().height - corner.y - m_road.buttonWidth / 2 + avatar.height * 0.2f};
}

bool LevelsMapLayer::EndsLastOpenedWorld(int level) {
    const int worldIndex = LevelsFactory::getInstance()->GetLastOpenedWorld();
    // The bound is tested first, because the last world has no gate and no entry to read.
    return worldIndex < kGateCount && level == kWorldEndLevels[static_cast<std::size_t>(worldIndex)];
}

int LevelsMapLayer::OpenLevelIndex() {
    const auto* progress = LevelsFactory::getInstance();
    const int finished = progress->GetGreatestLevel();
    const bool nextIsInOpenWorld = LevelsFactory::GetLevelWorld(finished + 1) == progress->GetLastOpenedWorld() + 1;
    // With 20 as the greatest level, the result is 20 if level 21 lies in the last opened world,
    // and 19 if not.
    return nextIsInOpenWorld ? finished : finished - 1;
}
