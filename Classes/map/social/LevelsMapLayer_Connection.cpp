// The two wireless signs at the bottom right: one blinks while requests are pending, one shows while offline.
#include <algorithm>

#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kSignZ = 2;
constexpr float kBlinkFadeSeconds = 0.5f;

}  // namespace

// The offline sign must be stored before the closing call to updateNetworkConnection, which uses
// it without a null check.
void LevelsMapLayer::setUpConnectionIndicators(float mapScale) {
    const SharedFiles* files = SharedFiles::getInstance();
    const float windowWidth = windowSize().width;

    const auto pending = Sprite::create(files->GetWifiImage());
    pending->setScale(mapScale / 2);
    // Measured after scaling, so the offsets follow the size on screen: a box 60 wide puts the
    // sign's position 40 in from the right edge.
    const Size box = pending->boundingBox().size();
    pending->setPosition({windowWidth - box.width / 1.5f, box.height * 1.1f / 2});
    pending->setOpacity(0);
    addChild(pending, kSignZ);
    m_connection.pendingSign = pending;

    const auto cross = Sprite::create(files->GetWifiXImage());
    // The box's width already contains mapScale, so dividing by it leaves the cross at 0.3 of the
    // sign picture's unscaled width, whatever the map's scale. The cross then grows with its
    // parent.
    cross->setScale(box.width / cross->contentSize().width / mapScale * 0.6f);
    cross->setAnchor({-0.85f, -1.1f});
    cross->setRotation(5);

    const auto offline = Sprite::create(files->GetWifiImage());
    offline->setScale(windowWidth / offline->contentSize().width / 7);
    offline->setPosition(pending->position());
    offline->addChild(cross, 1);
    addChild(offline, kSignZ);
    m_connection.offlineSign = offline;

    updateNetworkConnection();
}

void LevelsMapLayer::updateNetworkConnection() {
    const bool online = ZivarevEvorir::getInstance()->buHasInternetConnection();
    m_connection.offlineSign->setVisible(!online);
    if (!online) DecreasePendingRequests(true);
}

void LevelsMapLayer::IncreasePendingRequests() {
    // Only the step from 0 to 1 starts the blinking; further requests just raise the count, so the
    // animations do not pile up.
    if (m_connection.pendingRequests++ == 0 && m_connection.pendingSign) {
        m_connection.pendingSign->run(forever(sequence(fadeIn(kBlinkFadeSeconds), fadeOut(kBlinkFadeSeconds))));
    }
}

void LevelsMapLayer::DecreasePendingRequests(bool reset) {
    // Answers may still come in after a reset, so the count stops at 0: after a reset with two
    // requests out, their late answers change nothing.
    m_connection.pendingRequests = reset ? 0 : std::max(m_connection.pendingRequests - 1, 0);
    if (m_connection.pendingRequests == 0 && m_connection.pendingSign) {
        m_connection.pendingSign->stopAllActions();
        m_connection.pendingSign->setOpacity(0);
    }
}

void LevelsMapLayer::RequestAnswered() {
    // An answer that comes when no map is live is dropped.
    if (LevelsMapLayer* map = Live()) map->DecreasePendingRequests(false);
}
