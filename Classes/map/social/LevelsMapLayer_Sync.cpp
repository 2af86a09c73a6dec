// Logging in from the map, and what follows: the player's progress, the friends' places and the player's picture.
#include <algorithm>

#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/map/social/ProgressMerge.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/pictures/WebSprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace world_map;

namespace {

constexpr const char* kLoginFailedTitle = "Failed to login";
// From the index of a friend's last finished level to the number of the next one.
constexpr int kIndexToNextLevel = 2;

// The login request and the server's answers come back later, so whoever compares against this
// must take a copy of the name when the request starts.
const std::string& currentUser() {
    return FBUserDefault::getInstance()->getUser();
}

// Bounding boxes already include the marker's scale. The picture hangs under the marker through
// the frame and takes on that scale anyway, so its own scale divides it out. LoadUserPicture later
// looks for the frame as the marker's first child and for the picture as the frame's first child,
// so nothing may be put ahead of either.
void addPictureFrame(Sprite& hat) {
    const Size hatBox = hat.boundingBox().size();
    const auto frame = Sprite::create(SharedFiles::getInstance()->GetFacebookFrameImage());
    frame->setScale(windowSize().width / hatBox.width / 16.45f);
    frame->setPosition({hat.contentSize().width / 1.9f, 6});

    const Size frameBox = frame->boundingBox().size();
    const auto picture =
        WebSprite::createWithFriendId(currentUser(), hatBox.width / frameBox.width / hat.scale() * 0.82f,
                                      hatBox.height / frameBox.height / hat.scale());
    picture->setPosition({frameBox.width * 0.9f, frameBox.height * 1.25f});
    frame->addChild(picture, -1);
    hat.addChild(frame, 1);
}

}  // namespace

// Serves a login and a logout alike, because each step asks anew who is logged in. LoadUserLevels
// may rebuild the map, and it runs before the friends and the picture are refreshed.
void LevelsMapLayer::FacebookReload() {
    const bool loggedIn = ZivarevEvorir::getInstance()->IsLoggedIn();
    setFacebookVisibility(!loggedIn);
    if (loggedIn) m_topMenu.socialButton->setOpacity(0);
    ReloadFb();
    LoadUserLevels();
    LoadFriendsLevels();
    LoadUserPicture();
}

void LevelsMapLayer::FacebookLoginClicked() {
    auto* client = ZivarevEvorir::getInstance();
    if (!client->buHasInternetConnection()) return ShowError(kLoginFailedTitle, "No internet connection");

    // A popup that is still moving cannot close, and must not stay open on another player's level.
    const auto unlock = [this] { PopupClosed(); };
    if (m_preLevel.popup && m_preLevel.popup->IsOpen() && !m_preLevel.popup->Close(unlock)) return;
    // The callback passed to Close does no more than PopupClosed, so the step to the next level
    // has to be made here, once the popup has agreed to close.
    if (m_result.popup && m_result.popup->IsOpen()) {
        if (!m_result.popup->Close(unlock)) return;
        RevealNextLevel();
    }
    // The answer may come when this map is gone. The callback therefore captures nothing and asks
    // Live() for the map that is there now, if any.
    client->fbLoginWrapper(kLoginPermissions, [](fbEErrorCode code) {
        LevelsMapLayer* map = Live();
        if (!map) return;
        if (code == fbEErrorCode::Success) return map->FacebookReload();
        map->ShowError(kLoginFailedTitle, "Please try again later");
    });
}

void LevelsMapLayer::LoadUserLevels() {
    const int resetCounter = FBUserDefault::getInstance()->getIntegerForKey(FBUserDefault::kResetCounterKey);
    // The road remembers the player and the reset counter it was built for. If either differs, the
    // chosen level belongs to other progress, so it goes back to following the progress before the
    // map is rebuilt.
    if (currentUser() != m_road.userId || resetCounter != m_road.resetCounter) {
        LevelsFactory::getInstance()->SetCurrentLevel(LevelsFactory::kFollowProgress);
        ReloadMap();
    }
    // This comes after the reload, so that a change to no user at all still rebuilds the map.
    if (currentUser().empty()) return;

    IncreasePendingRequests();
    ZivarevEvorir::getInstance()->buGetServersData(
        [user = currentUser()](const buSMyLevelsData& data, fbEErrorCode code) {
            // The player may have changed while the request was under way, and merging would then
            // mix one player's record into the progress of another. RequestAnswered runs in either
            // case, to balance the increase above.
            if (code == fbEErrorCode::Success && user == currentUser()) TakeServerProgress(data);
            RequestAnswered();
        });
}

// This runs whether or not a map is on the screen.
void LevelsMapLayer::TakeServerProgress(const buSMyLevelsData& data) {
    // The merge comes before the look at the map, so the progress is stored even when no map shows
    // it.
    const MergeOutcome merge = MergeProgress(data);
    LevelsMapLayer* map = Live();
    if (!merge.upload.empty()) {
        if (map) map->IncreasePendingRequests();
        ZivarevEvorir::getInstance()->buUpdateServerData(merge.upload, merge.resetVersion, 0,
                                                         [](const buUpdateData&, fbEErrorCode) { RequestAnswered(); });
    }
    // An upload alone needs no redraw. With 500 points here and 300 on the server, the result is
    // sent but `changed` stays false.
    if (!map || !merge.changed) return;
    // The level that was chosen last is locked again.
    if (merge.adoptedReset) LevelsFactory::getInstance()->SetCurrentLevel(LevelsFactory::kFollowProgress);
    map->ReloadMap();
}

// The old pictures go before the login is checked, so after a logout none of the former player's
// friends stay on the map.
void LevelsMapLayer::LoadFriendsLevels() {
    RemoveFriendsAvatars();
    auto* client = ZivarevEvorir::getInstance();
    if (!client->IsLoggedIn()) return;
    client->buGetFriendsLevels([client](const std::vector<buSFriendsLevels>& friends) {
        LevelsMapLayer* map = Live();
        if (!map || friends.empty() || !client->IsLoggedIn()) return;
        // Two refreshes may overlap, and each brings the whole list.
        map->RemoveFriendsAvatars();
        map->m_friends.loaded = true;
        for (const buSFriendsLevels& person : friends) {
            // A friend whose last finished index is 7 has finished level 8 and is shown at level
            // 9. The upper bound keeps the sum within kLevelCount, so friends who have finished
            // everything stand at the last level.
            const int index = std::clamp(person.level, 1, LevelCase::kLevelCount - kIndexToNextLevel);
            map->m_friends.levels[index + kIndexToNextLevel].push_back(person);
        }
        map->scrollViewDidScroll(nullptr);
    });
}

// The tags to remove are built from the keys of `levels`, so the map may be cleared only after the
// strips have been gone through. Each level is tried on each strip, as nothing here records which
// strip holds it.
void LevelsMapLayer::RemoveFriendsAvatars() {
    for (int tile = 0; tile < std::ssize(m_strips.nodes); ++tile) {
        for (const auto& [level, friends] : m_friends.levels) {
            if (Menu* menu = StripMenu(tile)) menu->removeChildByTag(level + kFriendsTagOffset);
        }
    }
    m_friends.levels.clear();
    m_friends.unplaced.clear();
}

void LevelsMapLayer::LoadUserPicture() {
    Sprite& hat = *m_avatar.hat;
    const bool loggedIn = ZivarevEvorir::getInstance()->IsLoggedIn();
    // The framed picture shows in place of the marker's own.
    hat.setOpacity(loggedIn ? 0 : 255);
    // Taking the frame off lets the next login find the marker empty and build a new one.
    if (!loggedIn) return hat.removeAllChildren();
    if (hat.children().empty()) return addPictureFrame(hat);

    // The unchecked cast relies on the order of children that addPictureFrame sets up.
    auto* picture = static_cast<WebSprite*>(hat.children().front()->children().front().get());
    if (picture->getLoadedResource() != currentUser()) picture->replaceResourceWithFriendId(currentUser());
}
