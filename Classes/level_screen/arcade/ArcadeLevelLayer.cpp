// Building the screen, starting the level, and what holds the screen.
#include <box2d/b2_world.h>
#include "Classes/board/attachments/DollsBubbleManager.h"
#include "Classes/level_screen/arcade/ArcadeCommon.h"
#include "Classes/level_screen/difficulty/EaseLevels.h"
#include "Classes/levels/LevelsFactory.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/FrameCache.h"

using namespace engine;
using namespace level_screen;

// Builds the level screen and decides when the player may act on it. The building steps lean on
// one another: GetMode fills the boost stock before it makes the rules, and the boost row is
// placed only after the base class has set its scene. Popups, announcements, purchases and the
// level's end are all read through IsScreenHeld, and RefreshControls passes the answer on to the
// menus. It must therefore run again whenever one of these changes, as Dismiss does.
Ref<ArcadeLevelLayer> ArcadeLevelLayer::create(const SExtraArcadePowerups& powerups) {
    return makeInitialised<ArcadeLevelLayer>(powerups);
}

Ref<Scene> ArcadeLevelLayer::createScene(const SExtraArcadePowerups& powerups) {
    return Scene::create(create(powerups));
}

void ArcadeLevelLayer::PreloadCaching() {
    const SharedFiles& files = Assets();
    for (const char* sheet : {files.GetBearJumpingPlist(), files.GetInGameMusicPlist(), files.GetInGameSoundPlist(),
                              "level_hud.plist", "level_star.plist", "pause_menu.plist"}) {
        frames().addSheet(sheet);
    }
    audio().preloadMusic(files.GetTimeLevelBackgroundMusic());
    audio().preloadMusic(files.GetLevelBackgroundMusic());
    audio().preloadEffect(files.GetSurpriseSound());
    audio().preloadEffect(files.GetWeeeSound());
}

ArcadeLevelLayer::ArcadeLevelLayer() {
    Wallet::getInstance()->AddDelegate(this);
}

ArcadeLevelLayer::~ArcadeLevelLayer() {
    log::info("destructing ArcadeLevelLayer");
}

bool ArcadeLevelLayer::init(const SExtraArcadePowerups& powerups) {
    if (!LevelLayer::init()) return false;
    setKeysEnabled(true);
    // Only kept here. HandlePowerups needs m_arcadeMode, which does not exist until GetMode has
    // run.
    m_powerups = powerups;
    RegisterGifts();
    return true;
}

std::unique_ptr<RandomLevelInitializer> ArcadeLevelLayer::CreateLevel() {
    return LevelsFactory::getInstance()->GetSelectedLevel();
}

void ArcadeLevelLayer::setScene() {
    // Set before anything else, because AddBoostRow picks the active boosts by this number and
    // LoadBalls eases the level by it.
    m_levelNumber = LevelsFactory::getInstance()->GetCurrentLevel();
    m_level = CreateLevel();
    // An early return leaves the menus and the rules unmade, so onEnterFinished asks IsBuilt
    // before it touches them.
    if (!m_level) return log::warning("there is no level {}", m_levelNumber);

    LevelLayer::setScene();
    AddCounter();
    AddScoreBar();
    // Needs the cannon's positions and the loaded ball, and makes m_cancelBoostMenu, which
    // RefreshControls uses below.
    PlaceBoostRow();
    HandlePowerups(m_powerups);
    AddGoalAnnouncement();
    AddFailFigure();
    RefreshControls();
}

Ref<BaseVezazezMode> ArcadeLevelLayer::GetMode() {
    const auto [width, height] = windowSize();
    UsePixelFormat(PixelFormat::RGBA8888);
    m_topBar = AddTo(this, Sprite::create("barline_bg.png"));
    // Anchored at its top right corner, the bar leaves a strip 1.5 balls wide free at the left.
    m_topBar->setScale(ScaleForWidth(m_topBar, width - Balls(1.5)), ScaleForHeight(m_topBar, Balls(0.83)));
    m_topBar->setAnchor({1, 1});
    m_topBar->setPosition({width, height});
    AddGoalDisplay();
    UsePixelFormat(PixelFormat::RGBA4444);

    Settings().SetInitRows(m_level->GetInitRows());
    AddBoostRow();
    CreateInGameMenu(Balls(1.5) / 300);
    SetTarget();

    // The rules get plain pointers. m_boostStock stays the owner, so its boosts must live as long
    // as the rules use them. AddBoostRow has to come first, or this map would be empty.
    std::map<BoostTypes, Boost*> stock;
    for (const auto& [kind, boost] : m_boostStock) stock[kind] = boost.get();
    const auto rules = make<ArcadeVezazezMode>(this, this, m_level.get(), std::move(stock));
    m_arcadeMode = rules;
    return rules;
}

void ArcadeLevelLayer::LoadBalls() {
    m_level->SetLevel(this);
    // Easing changes the board that SetLevel has just laid, so the two cannot trade places.
    EaseLevels::getInstance()->MakeEasier(this, m_levelNumber);
    HideGift();
    // One long, careful step lets the ropes sag into place.
    m_world->Step(50, 80, 500);
}

// Touches wait until the last of the flying bubbles has arrived.
void ArcadeLevelLayer::HandlePowerups(const SExtraArcadePowerups& powerups) {
    const auto launch = [this](int count, const auto& add) {
        const Callback touchesOn = [this] { setTouchesEnabled(true); };
        for (int left = count; left > 0; --left) {
            // With a count of 3, left runs 3, 2, 1 and only the third bubble carries touchesOn. It
            // starts at a random x, one ball below the window.
            const bool last = left == 1;
            const Point from{random::below(windowSize().width), -Balls(1)};
            // Touches go off only if the last bubble was really added, since it is the one that
            // carries the callback to turn them on again. A count of 0 leaves them as they are.
            if (add(last ? touchesOn : Callback(), from, last) && last) setTouchesEnabled(false);
        }
    };
    launch(powerups.mines, [this](auto&&... arguments) {
        return m_arcadeMode->AddRandomMine(std::forward<decltype(arguments)>(arguments)...);
    });
    launch(powerups.rainbowVezazez, [this](auto&&... arguments) {
        return m_arcadeMode->AddRandomColor(kColorMulti, std::forward<decltype(arguments)>(arguments)...);
    });
}

void ArcadeLevelLayer::onEnterFinished() {
    LevelLayer::onEnterFinished();
    // Without a built level there is nothing to show or play, so the screen is left before the
    // info, the touches and the music.
    if (!IsBuilt()) return run(call([this] { LeaveWithoutResult(); }));
    ShowInfo();
    setTouchesEnabled(true);
    StartMusic();
}

void ArcadeLevelLayer::update(float seconds) {
    LevelLayer::update(seconds);
    KeepWinAsItGrows();
}

// Music that is off is started all the same, so that the pause menu has something to resume.
void ArcadeLevelLayer::StartMusic() {
    const bool timed = m_level->GetLevelMachanism() == LevelMachnism::Seconds;
    audio().playMusic(timed ? Assets().GetTimeLevelBackgroundMusic() : Assets().GetLevelBackgroundMusic(), true);
    if (!Settings().GetIfMusic()) audio().pauseMusic();
}

int ArcadeLevelLayer::GravityPercent() const {
    return m_level->GetGravityPercent();
}

int ArcadeLevelLayer::GetDollsLeft() const {
    return m_dollsManager->getAllDolls();
}

// A popup that is closing is still in view but no longer up: it stops holding the screen, and
// Dismiss does not close it twice. Null counts as neither.
bool ArcadeLevelLayer::IsUp(const BasePopUp* popup) {
    return IsInView(popup) && !popup->IsClosing();
}

bool ArcadeLevelLayer::IsInView(const BasePopUp* popup) {
    return popup && popup->IsOpen();
}

// A reward video that ends meanwhile takes the offer away, but a purchase that has been made must find the level
// it was made for: until its answer nothing reaches the level, or the player could leave and pay for nothing.
bool ArcadeLevelLayer::IsScreenHeld() const {
    return m_goalAnnouncing || m_menuOpen || IsUp(m_exitPopup) || IsUp(m_boostPopup) || IsOfferUp() ||
           m_offerPurchasing || HasEnded();
}

void ArcadeLevelLayer::RefreshControls() {
    const bool free = !IsScreenHeld();
    m_boostMenu->setEnabled(free);
    m_pauseButton->setEnabled(free);
    // The cancel menu's enabled flag records that a boost can be given back, and HideCancelBoost
    // relies on it. Holding the screen must not overwrite it, so only the claim on touches
    // changes.
    m_cancelBoostMenu->setClaimsTouches(free);
}

void ArcadeLevelLayer::Dismiss(BasePopUp* popup) {
    if (!IsUp(popup)) return;
    // An opening movement still under way would pull against the closing one, on the popup and on
    // its backdrop alike.
    popup->stopAllActions();
    popup->GetBackdrop()->stopAllActions();
    popup->Close();
    RefreshControls();
}

void ArcadeLevelLayer::ClosedOpenedPopups() {
    Dismiss(m_exitPopup);
    Dismiss(m_boostPopup);
    Dismiss(m_offerPopup);
    CloseInGameMenu();
}

Action ArcadeLevelLayer::FlyPast(float arrivalSeconds) {
    const Point centre = windowSize().centre();
    return sequence(ease(moveTo(arrivalSeconds, centre), Ease::BackInOut), delay(1.5f),
                    moveTo(0.3f, {centre.x, windowSize().height * 2}));
}
