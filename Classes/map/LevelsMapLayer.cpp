/*
 * Builds the world map and drives it from frame to frame, while the other groups of operations do
 * the detailed work. `create` stores only the callback; `setScene` then measures the first tile,
 * lays out ground, road, avatar and menus in that order, and ends by showing a pending result or
 * offering the wheel. `onEnterFinished` unlocks the map or lets the result go on, and `onExit`
 * locks it again. `m_built` tells the handlers whether the build is done, and `m_lock.popupOpen`
 * whether input is to be refused.
 */
#include "Classes/map/LevelsMapLayer.h"

#include "Classes/armatures/MapArmatures.h"
#include "Classes/foundation/bridges/Analytics.h"
#include "Classes/foundation/bridges/GooglePlayServices.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMethods.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/levels/LevelInitializer.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/levels/WonLevel.h"
#include "Classes/map/MapConstants.h"
#include "Classes/online/wheel/SpinPopup.h"
#include "engine/armature/ArmatureRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace world_map;

namespace {

// Above every strip of buttons.
constexpr int kAttractionsZ = kTileCount + 1;

// Holds seconds as decimal text. Empty until the map has been entered for the first time.
constexpr const char* kWheelOfferedKey = "last_spin_checked";
constexpr unsigned long long kSecondsPerDay = 86400;

// The first tile is the measure of all.
Ref<Sprite> LoadFirstTile() {
    const TextureFormat format(PixelFormat::RGB888);
    return Sprite::create("map_0.jpg");
}

}  // namespace

LevelsMapLayer::LevelsMapLayer() = default;

LevelsMapLayer::~LevelsMapLayer() {
    log::info("destructing LevelsMapLayer");
    // Undoes the AddDelegate of `setScene`. Without it the wallet would go on reporting coin
    // changes to a map that is gone.
    Wallet::getInstance()->RemoveDelegate(this);
    audio().stopEffect(m_avatar.walkingSound);
    audio().stopEffect(m_result.countingSound);
}

Ref<LevelsMapLayer> LevelsMapLayer::create(ReadyCallback onReady) {
    auto map = makeInitialised<LevelsMapLayer>();
    if (map) map->m_onReady = std::move(onReady);
    return map;
}

Ref<Scene> LevelsMapLayer::createScene(ReadyCallback onReady) {
    return Scene::create(create(std::move(onReady)));
}

LevelsMapLayer* LevelsMapLayer::Live() {
    return director().runningContent<LevelsMapLayer>();
}

void LevelsMapLayer::PreloadCache() {
    const auto* files = SharedFiles::getInstance();
    textures().setDefaultFormat(PixelFormat::RGBA8888);
    for (const char* sheet : {files->GetWorldEndPlist(), files->GetLevelButtonPlist(), files->GetWorldTicketsPlist(),
                              "FlyingTV0.plist", "mapui.plist", "walking_teddy.plist", "walkingBearMapStyle0.plist"}) {
        frames().addSheet(sheet);
    }
    // Each of these loads its own sheet.
    for (const char* file : {"ZantoviCoins.ExportJson", "BearPopUpRed.ExportJson", "SadBear.ExportJson"}) {
        armatures().addFile(file);
    }
    audio().preloadEffect(files->GetMenuButtonSound());
    audio().preloadMusic(files->GetLosingBackgroundMusic());
    audio().preloadMusic(files->GetWinningBackgroundMusic());
    for (const char* effect :
         {files->GetScoreCountSound(), files->GetCoinFoundSound(), files->GetCoinUseSound(),
          files->GetTeddyWalkingSound(), files->GetLeverPulledSound(), files->GetSpinMachineSound()}) {
        audio().preloadEffect(effect);
    }
    Append_walkingBearMapStyle_ExportJson();
    Append_FlyingTV_ExportJson();
}

void LevelsMapLayer::setScene() {
    Wallet::getInstance()->AddDelegate(this);
    // A map that no level hands a result to may have one to show that the last game ended on. The avatar then stands
    // at the level that was won, as after any win.
    const std::optional<WonLevel> unshown = m_onReady ? std::nullopt : WonLevel::Unshown();
    if (unshown) LevelsFactory::getInstance()->SetCurrentLevel(unshown->level);

    const auto firstTile = LoadFirstTile();
    // Has to come first: it sets the scale and fills the tables of places that buttons, gates and
    // avatar are put down by.
    CreateGround(*firstTile);
    m_road.stars = BatchNode::create(SharedFiles::getInstance()->GetLevelStarImage());
    m_road.starsOfOpenWorld = setUpLevelButtons(m_ground.scale, *m_road.stars);
    CreateGates();
    CreateRunningBoy();
    addAnimationsToLazyLoadQueue(*firstTile, 0);
    CreateStrips();
    CreateTiles(firstTile->contentSize());
    const auto attractions = Node::create();
    const auto upperAttractions = Node::create();
    CreateAttractions(*attractions, *upperAttractions);
    AttachPendingNodes();
    m_ground.container->addChild(attractions, kAttractionsZ);
    m_ground.container->addChild(m_road.stars, kAttractionsZ);

    UpdateLastOpenMap();
    setUpHatWithBear(m_ground.scale);
    setLevelAura();
    LoadUserPicture();
    // `m_avatar.sprite` is null until the avatar has been made, so this layer cannot be added
    // together with the two above.
    m_ground.container->addChild(upperAttractions, m_avatar.sprite->zOrder() + 1);

    CreateRateUsButton();
    CreateTopMenu();
    setUpConnectionIndicators(m_ground.scale);
    CreatePrelevelPopup();
    CheckNewQuests();

    m_built = true;
    StartTimers();
    // Called once by hand, since nothing has scrolled yet. The handler must therefore accept a
    // null view.
    scrollViewDidScroll(nullptr);
    if (m_onReady) {
        // The callback may hold on to the level that has just ended. The curtain is to open on its result.
        std::exchange(m_onReady, nullptr)(this);
        m_lock.popupOpen = true;
        m_result.forgetOnView = true;
    } else if (unshown) {
        ResumeResult(*unshown);
        m_lock.popupOpen = true;
        m_result.forgetOnView = true;
    }
    ScatterCoins();
    updateStarsProgress(m_road.starsOfOpenWorld);
    CollectCoinsOnEntry();
    UpdateSpinButtonByServer();
    // Comes last because it reads `popupOpen` and `collectingOnEntry`, which the steps above
    // settle.
    OfferWheelOnEntry();
}

// Fits the first tile to the width of the window and derives all other sizes from that. For
// example, a window 640 points wide and a tile of 1280 by 1440 pixels give a scale of 0.5, a tile
// height of 720, one point per design unit and a container 720 * 45 = 32400 points high.
void LevelsMapLayer::CreateGround(const Sprite& firstTile) {
    const Size window = windowSize();
    m_ground.scale = window.width / firstTile.contentSize().width;
    m_ground.tileHeight = firstTile.contentSize().height * m_ground.scale;
    FillLevelsPlaceDictionary(m_ground.tileHeight / kTileUnits);
    FillEndWorldDictionary(m_ground.tileHeight / kTileUnits);

    const auto container = Node::create();
    container->setContentSize({window.width, m_ground.tileHeight * kTileCount});
    const auto scrollView = ScrollView::create(window, container, ScrollDirection::Vertical);
    scrollView->setDelegate(this);
    scrollView->setBounces(false);
    addChild(scrollView);
    m_ground.container = container;
    m_ground.scrollView = scrollView;
    setTouchesEnabled(true);
}

void LevelsMapLayer::StartTimers() {
    startUpdates();
    timers().every("music", 1, [this](float) { updateBackgroundMusic(); });
    timers().every("scenery", 1, [this](float) { updateActiveNodes(); });
    timers().every("connection", 5, [this](float) { updateNetworkConnection(); });
}

// The wheel opens by itself at most once a day, and gives way to found coins.
void LevelsMapLayer::OfferWheelOnEntry() {
    // Stands before every return, so that an owed prize is handed over even on a day without an
    // offer.
    SpinPopup::HandOverOwedPrize(this);
    auto* user = FBUserDefault::getInstance();
    const auto now = static_cast<unsigned long long>(clock::nowSeconds());
    // Exactly one spin counts. With none, or with two or more, the wheel does not open by itself.
    const bool spinWaits = user->getIntegerForKey(FBUserDefault::kSpinsCountKey) == 1;
    if (const std::string offered = user->getStringForKey(kWheelOfferedKey); !offered.empty()) {
        // Compares whole days, not elapsed time: 172799 is in day 1 and 172800 in day 2, so one
        // second can be enough. A clock that was set back gives no new day.
        const bool newDay = SharedMethods::SToULL(offered) / kSecondsPerDay < now / kSecondsPerDay;
        // Leaves the stored time alone, so a later entry on the same day can still make the offer.
        if (!newDay || !spinWaits || m_lock.popupOpen) return;
    }
    // Also reached when found coins then keep the wheel shut, which uses up the day's offer.
    user->setStringForKey(kWheelOfferedKey, std::to_string(now));
    if (spinWaits && !m_coins.collectingOnEntry) openSpinPopup();
}

void LevelsMapLayer::onEnterFinished() {
    WelcomeScreen::onEnterFinished();
    Analytics::getInstance()->trackScreen("map");
    if (m_built) DecreasePendingRequests(true);
    // Releases the lock that `onExit` set. With a result popup the map stays locked.
    if (!m_result.popup) PopupClosed();
    if (std::exchange(m_result.forgetOnView, false)) WonLevel::Shown();
    // A resumed result has no curtain whose opening would make this call.
    if (std::exchange(m_result.resumed, false)) EndGamePopupMoveEnded();
    log::info("onEnterTransitionDidFinish Maps");
    if (m_built) {
        CreateSpinButton();
        FacebookReload();
    }
    GooglePlayServices::getInstance()->connnect();
}

void LevelsMapLayer::onExit() {
    WelcomeScreen::onExit();
    // Locks the map while it is leaving the screen.
    PopupOpened();
    log::info("onExit Maps");
}

void LevelsMapLayer::update(float) {
    UnlockIfOwed();
    FollowAvatar();
    ShowMenuAfterScrolling();
    // Waits until this map is the running screen, because answers are delivered to `Live()`. The
    // flag keeps the request from going out again on each frame.
    if (!m_friendScores.postLevelRequested && Live()) {
        m_friendScores.postLevelRequested = true;
        LoadPostLevelFacebookFriends();
    }
    WaveWhenIdle();
}

void LevelsMapLayer::onKeyReleased(Key key) {
    if (m_built && !IsLocked() && !IsOccupied()) WelcomeScreen::onKeyReleased(key);
}

void LevelsMapLayer::updateBackgroundMusic() {
    // Starts only in silence, so a winning or losing tune plays to its end and the map's own music
    // follows within about a second.
    if (!audio().isMusicPlaying()) PlayMusic(SharedFiles::getInstance()->GetMainBackgroundNoMelodyMusic(), true);
}

// Keeps the ground, the places and the scale from `CreateGround`. Level buttons are made anew,
// while gates are only updated.
void LevelsMapLayer::ReloadMap() {
    m_road.stars->removeAllChildren();
    // Clearing the vector alone would leave the old buttons hanging in their strips.
    for (const auto& button : m_road.levelButtons) button->removeFromParent();
    m_road.levelButtons.clear();

    UpdateLastOpenMap();
    m_road.starsOfOpenWorld = setUpLevelButtons(m_ground.scale, *m_road.stars);
    UpdateGates();
    setUpHatWithBear(m_ground.scale);
    setLevelAura();
    updateStarsProgress(m_road.starsOfOpenWorld);
    updateCoinsOnMap();
    AttachPendingNodes();
    // Comes after the avatar has its new place, since friends' pictures make way for it there.
    AvatarCameToRest();
}
