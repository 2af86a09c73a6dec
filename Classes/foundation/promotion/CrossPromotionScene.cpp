/*
 * Builds the promotion page and moves between it and the game. `Open` goes through `createScene`
 * and `create` to `init`, whose refusal comes back up as null, so nothing is shown. The picture,
 * the close button and the Back key all leave through `closeButtonClicked`, which undoes the way
 * the page was shown.
 */
#include "Classes/foundation/promotion/CrossPromotionScene.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"

using namespace engine;

namespace {

constexpr float kPictureShareOfScreen = 0.8f;
constexpr float kCloseShareOfPicture = 0.15f;
constexpr float kTitleTop = 0.98f;
// For a picture so tall that it leaves the title no room.
constexpr float kSmallestTitle = 1;

// The default covers `GamePaused` as well as any value outside the enum.
const char* titleOf(ECPSceneMode mode) {
    switch (mode) {
        case ECPSceneMode::TryNewGame: return "Try a New Game";
        case ECPSceneMode::MoreGames: return "More Games";
        default: return "Game Paused";
    }
}

// The same sprite serves both states of the button. One factor scales both axes, which keeps the
// shape: a picture 400 wide that should be 800 gets 2. The picture's own width must not be 0.
Ref<MenuItem> makeButton(Sprite* picture, float width, int zOrder, MenuItem::Callback callback) {
    auto item = MenuItem::create(picture, picture, std::move(callback));
    item->setScale(width / picture->contentSize().width);
    item->setZOrder(zOrder);
    return item;
}

Ref<Label> makeTitle(ECPSceneMode mode, std::string_view font, Rgb color, Size picture) {
    const Size screen = windowSize();
    // The size is a quarter of the height that the picture leaves free: a screen of 1000 and a
    // picture of 600 give 100.
    auto title = Label::create(titleOf(mode), font, std::max((screen.height - picture.height) / 4, kSmallestTitle));
    if (const float width = title->contentSize().width; width > picture.width) {
        // Shrinks a title wider than the picture in proportion: size 100 at a width of 900 over a
        // picture of 600 becomes about 67.
        title->setFontSize(title->fontSize() * picture.width / width);
    }
    // Anchored at its top centre, so the position below fixes the upper edge and a larger font
    // grows downward.
    title->setAnchor({0.5f, 1});
    title->setColor(color);
    title->setPosition({screen.width / 2, screen.height * kTitleTop});
    return title;
}

}  // namespace

void CrossPromotionScene::Open(ECPSceneMode mode, Sprite* background, Sprite* closeButton, const SPromotionalAd& ad,
                               std::string_view font, Rgb titleColor, Scene* returnTo) {
    const auto page = createScene(mode, background, closeButton, ad, font, titleColor, returnTo);
    // Returns before `adShown`, so a page that could not be built is not reported as shown.
    if (!page) return;
    const auto arrival = slideFromBelowTransition(0, page);
    returnTo ? director().replaceScene(arrival) : director().pushScene(arrival);
    CrossPromotion::getInstance()->adShown(ad);
}

Ref<Scene> CrossPromotionScene::createScene(ECPSceneMode mode, Sprite* background, Sprite* closeButton,
                                            const SPromotionalAd& ad, std::string_view font, Rgb titleColor,
                                            Scene* returnTo) {
    const auto page = create(mode, background, closeButton, ad, font, titleColor, returnTo);
    return page ? Scene::create(page) : nullptr;
}

Ref<CrossPromotionScene> CrossPromotionScene::create(ECPSceneMode mode, Sprite* background, Sprite* closeButton,
                                                     const SPromotionalAd& ad, std::string_view font, Rgb titleColor,
                                                     Scene* returnTo) {
    return makeInitialised<CrossPromotionScene>(mode, background, closeButton, ad, font, titleColor, returnTo);
}

bool CrossPromotionScene::init(ECPSceneMode mode, Sprite* background, Sprite* closeButton, const SPromotionalAd& ad,
                               std::string_view font, Rgb titleColor, Scene* returnTo) {
    // Tested before anything else, so a refused page leaves the caller's sprites unchanged.
    if (!ad.adImage) return false;
    // Holds a reference, which keeps that scene alive while this page stands in its place.
    m_returnTo = returnTo;
    // Copied because the picture's callback needs it long after the caller's record may be gone.
    m_ad = ad;
    setKeysEnabled(true);

    const Size screen = windowSize();
    background->setAnchor(kAnchorBottomLeft);
    // Each axis has its own factor, so the screen is filled even if the picture is distorted: 500
    // by 500 on 1000 by 1500 gets 2 and 3.
    background->setScale(screen.width / background->contentSize().width,
                         screen.height / background->contentSize().height);
    addChild(background);

    // Closes the page first and then opens the link. The callback still reads `m_ad` after the
    // close, so the page has to stay alive until the click is over.
    const auto picture = makeButton(ad.adImage, screen.width * kPictureShareOfScreen, 1, [this](MenuItem*) {
        closeButtonClicked();
        CrossPromotion::getInstance()->openLink(m_ad);
    });
    // Taken after scaling, so the title and the close button are fitted to the size on screen.
    const Rect frame = picture->boundingBox();
    addChild(makeTitle(mode, font, titleColor, frame.size()));

    const auto close =
        makeButton(closeButton, frame.width * kCloseShareOfPicture, 2, [this](MenuItem*) { closeButtonClicked(); });
    // Placed at the picture's upper right corner. The two overlap there, and the higher z-order
    // puts the close button in front.
    close->setPosition({frame.right(), frame.top()});
    addChild(Menu::create({picture, close}));
    return true;
}

void CrossPromotionScene::closeButtonClicked() {
    CrossPromotion::getInstance()->adDissmissed();
    // Has to match `Open`: a pushed page is popped, and one that replaced a scene is replaced in
    // turn, since the scene to return to is not beneath it on the stack.
    m_returnTo ? director().replaceScene(moveFromAboveTransition(0, m_returnTo)) : director().popScene();
}

void CrossPromotionScene::onKeyReleased(Key key) {
    if (key == Key::Back) closeButtonClicked();
}
