/*
 * Takes the game through its launch, its way into the background and its return. The launch
 * restores the saved user and the shared state, then chooses the picture folders and shows the
 * splash scene. Going to the background stops drawing and sound, and coming back restarts them and
 * may offer a promotion. A shared flag, set at launch, holds that offer back at first.
 */
#include "Classes/startup/AppDelegate.h"

#include <algorithm>

#include "Classes/foundation/bridges/Analytics.h"
#include "Classes/foundation/bridges/Notifications.h"
#include "Classes/foundation/economy/Boost.h"
#include "Classes/foundation/promotion/CrossPromotionScene.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/RefusedNote.h"
#include "Classes/foundation/shared/SharedConstants.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/startup/SplashScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/Store.h"

using namespace engine;

namespace {

// From this length of the screen's shorter side on, only the sharpest pictures will do. The length is counted in the
// display's own pixels, so a window that shows the game enlarged on a dense display counts as the larger screen it is.
constexpr float kLargeScreen = 1024;

void restoreLastUser() {
    const std::string user = notes::ReadText(FBUserDefault::kLastLoggedUserKey);
    // An empty name is passed on here too, while analytics hears only of a real one.
    FBUserDefault::getInstance()->setUser(user);
    if (!user.empty()) Analytics::getInstance()->setUser(user);
}

void chooseResolution() {
    const float shownLarger = renderer() ? renderer()->pixelsPerUnit() : 1;
    // A shorter side of 720 units at 1.5 pixels each counts as 1080 and takes the high folder
    // alone. Without a renderer a unit counts as one pixel.
    if (std::min(windowSize().width, windowSize().height) * shownLarger >= kLargeScreen) {
        files::setSearchOrder({"resources-high"});
    } else {
        files::setSearchOrder({"resources-medium", "resources-high"});
    }
}

void offerPromotion() {
    SPromotionalAd ad;
    if (!CrossPromotion::getInstance()->gameResumed(false, ad)) return;
    CrossPromotionScene::Open(ECPSceneMode::GamePaused, Sprite::create("bg1.png"),
                              Sprite::create("screenBeforeLevel_x.png"), ad, SharedFiles::getInstance()->GetComboFont(),
                              SharedConstants::getInstance()->GetScoreColor(), nullptr);
}

}  // namespace

AppDelegate::AppDelegate() {
    engine::random::seed(engine::clock::nowSeconds());
}

void AppDelegate::ConnectParts() {
    ZivarevEvorir::ServeWallet();
    LevelsFactory::ServeCurrentLevel();
}

bool AppDelegate::onLaunch() {
    ConnectParts();
    restoreLastUser();
    // The last game may have ended with a boost armed.
    Boost::ReturnArmed();
    Notifications::getInstance()->ClearAllNotifications();
    SharedMembers::getInstance()->SetLastStarsCount(-1);
    SharedMembers::getInstance()->SetIsOnLaunch(true);
    // Must come before the splash scene is created, since that loads its logo at once.
    chooseResolution();
    InstallButtonSounds();
    director().replaceScene(SplashScene::createScene());
    director().releaseUnusedTexturesRegularly();
    return true;
}

void AppDelegate::onEnterBackground() {
    Notifications::getInstance()->SetSpinNotification();
    textures().releaseUnused();
    director().stopAnimation();
    audio().pauseMusic();
    audio().pauseAllEffects();
}

void AppDelegate::onEnterForeground() {
    auto* shared = SharedMembers::getInstance();
    Notifications::getInstance()->ClearAllNotifications();
    director().startAnimation();
    // The background pauses music and effects regardless of the settings, so each is resumed only
    // if the player has it switched on.
    if (shared->GetIfMusic()) audio().resumeMusic();
    if (shared->GetIfSound()) audio().resumeAllEffects();

    // No screen but the map may be interrupted by a promotion.
    if (Node* screen = director().runningContent<Node>()) {
        auto* map = dynamic_cast<LevelsMapLayer*>(screen);
        // This also skips the lines below, so a return to another screen leaves the launch flag as
        // it was.
        if (!map) return;
        map->CheckNewQuests();
    }
    // The first return that gets this far only clears the flag. The next one, on the map or with
    // no screen running, asks for a promotion.
    if (!shared->GetIsOnLaunch()) offerPromotion();
    shared->SetIsOnLaunch(false);
}
