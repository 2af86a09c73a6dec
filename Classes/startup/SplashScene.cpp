/*
 * Shows a logo for a second and then fades to the loading scene. init() adds the pictures,
 * onEnter() starts the timer, and its callback replaces the scene.
 */
#include "Classes/startup/SplashScene.h"

#include "Classes/startup/LoadingScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {

constexpr float kShowSeconds = 1;
constexpr float kFadeSeconds = 0.3f;
constexpr float kLogoShareOfWidth = 0.6f;
constexpr Rgba kClearBackdrop{24, 24, 24, 0};

}  // namespace

Ref<Scene> SplashScene::createScene() {
    return Scene::create(create());
}

Ref<SplashScene> SplashScene::create() {
    return makeInitialised<SplashScene>();
}

bool SplashScene::init() {
    const auto backdrop = ColorLayer::create(kClearBackdrop);
    backdrop->setPosition(windowSize().centre());
    addChild(backdrop);

    const auto logo = Sprite::create("Tesmopng.png");
    // On a screen 1000 wide, a logo of 300 is scaled by 2 to 600.
    logo->setScale(kLogoShareOfWidth * windowSize().width / logo->contentSize().width);
    logo->setPosition(windowSize().centre());
    addChild(logo);
    return true;
}

void SplashScene::onEnter() {
    Layer::onEnter();
    // Started on entering and not in init(), so the second counts from the scene's appearance.
    timers().once("finishSplash", kShowSeconds, [this](float seconds) { finishSplash(seconds); });
}

void SplashScene::finishSplash(float) {
    director().replaceScene(fadeTransition(kFadeSeconds, LoadingScene::createScene()));
}
