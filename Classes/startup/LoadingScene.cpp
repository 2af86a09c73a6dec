/*
 * Shows the title picture, loads what the game needs behind it and waits for a tap. init() adds
 * the pictures and sets a timer, whose callback fills the caches and then builds the next scene in
 * one go. m_nextScene marks the work as done: until it is set, a tap does nothing. The check of
 * the saved login runs beside this and does not hold it up.
 */
#include "Classes/startup/LoadingScene.h"

#include <algorithm>

#include "Classes/foundation/promotion/CrossPromotion.h"
#include "Classes/foundation/shared/IPositioner.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "Classes/level_screen/LionTutorialLevelLayer.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/actions/Actions.h"
#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {

// Time for the picture to appear before the work begins.
constexpr float kLoadDelay = 1;
constexpr float kFadeSeconds = 0.3f;
constexpr float kPromptFadeSeconds = 1;
constexpr float kPromptHoldSeconds = 1.5f;
// Lets ShowTapPrompt find the text that AddPictures added.
constexpr int kLoadingTextTag = 1000;
constexpr const char* kPromotionUnit = "starter";

// A picture that takes a share of the screen's width, unless that would enlarge it too much.
Ref<Sprite> fittedSprite(std::string_view file, float shareOfWidth, float largestScale) {
    auto sprite = Sprite::create(file);
    // On a screen 1000 wide, a picture of 400 with a share of 0.8 would be scaled by 2; a limit of
    // 1.5 holds it to 600.
    sprite->setScale(std::min(windowSize().width / sprite->contentSize().width * shareOfWidth, largestScale));
    return sprite;
}

// Quietly logs out of a saved login that has gone bad, and in again if it has merely expired.
void checkSavedLogin() {
    auto* client = ZivarevEvorir::getInstance();
    if (!client->IsLoggedIn()) return;
    // The callback captures the client and not the scene, so the answer may come after the scene
    // has gone.
    client->fbGetMyBasicUserInfo([client](const fbSBasicUserInfo&, fbEErrorCode code) {
        // A plain Failure leaves the saved login alone, just as Success does. Any other code logs
        // out, and only an expired login is followed by a new one.
        if (code == fbEErrorCode::Success || code == fbEErrorCode::Failure) return;
        client->fbLogout([](fbEErrorCode) {});
        if (code == fbEErrorCode::LoginExpired) client->fbLoginWrapper(kLoginPermissions, [](fbEErrorCode) {});
    });
}

bool hasFinishedALevel() {
    return LevelsFactory::getInstance()->GetGreatestLevel() > 0;
}

}  // namespace

Ref<Scene> LoadingScene::createScene() {
    return Scene::create(create());
}

Ref<LoadingScene> LoadingScene::create() {
    return makeInitialised<LoadingScene>();
}

LoadingScene::~LoadingScene() {
    log::info("destructing LoadingScene");
}

bool LoadingScene::init() {
    // The title pictures are loaded at 32 bits a pixel. The default drops to 16 bits right after
    // them, so what the timer loads later takes half the memory.
    textures().setDefaultFormat(PixelFormat::RGBA8888);
    AddPictures();
    timers().once("loadScenes", kLoadDelay, [this](float seconds) { loadScenes(seconds); });
    textures().setDefaultFormat(PixelFormat::RGBA4444);
    checkSavedLogin();
    return true;
}

void LoadingScene::AddPictures() {
    const auto [width, height] = windowSize();

    const auto background = Sprite::create("loading_bg.png");
    // The larger ratio covers the whole screen. On 720 by 1280 a picture of 1000 by 1000 is scaled
    // by 1.28, and the 560 units too many hang over the left edge, as it is anchored at the bottom
    // right.
    background->setScale(std::max(width / background->contentSize().width, height / background->contentSize().height));
    background->setAnchor({1, 0});
    background->setPosition({width, 0});
    addChild(background);

    const auto logo = fittedSprite("logo.png", 0.8f, 1.5f);
    logo->setPosition({width / 2, height * 4 / 5});
    addChild(logo);

    const auto text = fittedSprite("now_loading_txt.png", 0.4f, 1.8f);
    const float margin = text->boundingBox().height / 2;
    text->setAnchor(kAnchorBottomLeft);
    text->setPosition({margin, margin});
    addChild(text, 0, kLoadingTextTag);
}

void LoadingScene::loadScenes(float) {
    SharedMembers::getInstance()->SetBallWidth(IPositioner::getInstance()->GetBallWidth(nullptr));
    WelcomeScreen::PreloadCache();
    LevelsMapLayer::PreloadCache();
    LevelLayer::PreloadCaching();
    ArcadeLevelLayer::PreloadCaching();
    LionTutorialLevelLayer::PreloadCaching();
    createInnerScene();
    // The decoded copies of all those pictures are freed as they reach the renderer; they go back while the loading
    // screen waits for a tap.
    heap::giveBackSoon();
}

void LoadingScene::createInnerScene() {
    // A player who has finished no level skips the map and goes straight to level 1.
    if (hasFinishedALevel()) {
        m_nextScene = LevelsMapLayer::createScene({});
    } else {
        LevelsFactory::getInstance()->SetCurrentLevel(1);
        m_nextScene = ArcadeLevelLayer::createScene(SExtraArcadePowerups{});
    }
    // Built behind the loading picture, so that the work is not left for the tap.
    m_nextScene->build();

    ShowTapPrompt();
    if (!audio().isMusicPlaying()) PlayMusic(SharedFiles::getInstance()->GetMainBackgroundMusic(), true);
    // Comes last, when there is a scene to move on to.
    setTouchesEnabled(true);
}

void LoadingScene::ShowTapPrompt() {
    Node* loadingText = childByTag(kLoadingTextTag);
    // Hidden and not removed, because its position still places the prompt below.
    loadingText->setVisible(false);

    const auto prompt = fittedSprite("taptoplay_txt.png", 0.5f, 1.6f);
    prompt->setPosition({windowSize().width / 2, loadingText->y() + prompt->boundingBox().height / 2});
    // One round takes 3.5 seconds: one to fade in, one and a half to hold and one to fade out.
    prompt->run(
        forever(sequence(fadeTo(kPromptFadeSeconds, 255), delay(kPromptHoldSeconds), fadeTo(kPromptFadeSeconds, 0))));
    addChild(prompt);
}

void LoadingScene::onTouchesBegan(const Touch&) {
    if (!m_nextScene) return;
    // The promotion is asked for, but not shown.
    if (auto* promotion = CrossPromotion::getInstance();
        hasFinishedALevel() && promotion->hasAdForUnit(kPromotionUnit)) {
        SPromotionalAd ad;
        promotion->adForUnit(kPromotionUnit, true, ad);
    }
    director().replaceScene(fadeTransition(kFadeSeconds, m_nextScene));
}
