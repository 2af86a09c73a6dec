/*
 * Builds menu buttons from one or two layers of pictures and animates them by scale alone. The
 * factories store the callback and then call the same change functions that refit an existing
 * item; all of them reach changePictures, which hands the stored callback to init, resets the
 * flags and starts the pulse. The pulse and the press spring both measure from the resting scale,
 * so that must be set before either starts. Numbers are children sized from the item's content, so
 * they are made after the pictures.
 */
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"

#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/Sound.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"

using namespace engine;
using Item = DefaultBubbleMenuItem::Item;

namespace {

constexpr float kPulse = 1.07f;
constexpr float kBigPulse = 1.2f;
constexpr float kHalfPulseSeconds = 1;

// The reaction to a finger. The times hold for an item at rest.
constexpr float kPressGrowth = 1.1f;
constexpr float kGrowSeconds = 0.144f;
constexpr float kGrowRate = 2.7f;
constexpr float kSettleSeconds = 1.25f;
constexpr float kSettleRate = 1.7f;

// The number's scale for each unit of the item's width.
constexpr float kNumberScale = 0.004f;

// The emblem is a child of the base picture, so it moves and scales with it, and its position is
// in the base's own coordinates.
Ref<Sprite> stacked(SpriteFrame* base, SpriteFrame* top) {
    const auto picture = Sprite::fromFrame(base);
    const auto emblem = Sprite::fromFrame(top);
    emblem->setPosition(picture->contentSize().centre());
    picture->addChild(emblem);
    return picture;
}

}  // namespace

Item DefaultBubbleMenuItem::withCallback(const Callback& callback) {
    auto item = make<DefaultBubbleMenuItem>();
    // Stored before any pictures are set, because changePictures passes `m_selector` on to init.
    item->m_selector = callback;
    return item;
}

Item DefaultBubbleMenuItem::menuWithSprites(Node* normal, Node* selected, float scaleX, float scaleY,
                                            const Callback& callback, bool animated) {
    auto item = withCallback(callback);
    item->changePictures(normal, selected, scaleX, scaleY, animated);
    return item;
}

Item DefaultBubbleMenuItem::menuWithFileImageFrames(Frame* normal, Frame* selected, float scaleX, float scaleY,
                                                    const Callback& callback, bool animated) {
    auto item = withCallback(callback);
    item->changeImageFrames(normal, selected, scaleX, scaleY, animated);
    return item;
}

Item DefaultBubbleMenuItem::menuWithFileDoubleImageFrames(Frame* base, Frame* top, Frame* selectedBase, Frame* unused,
                                                          float scaleX, float scaleY, const Callback& callback,
                                                          bool animated) {
    auto item = withCallback(callback);
    item->changeFileDoubleImageFrames(base, top, selectedBase, unused, scaleX, scaleY, animated);
    return item;
}

Item DefaultBubbleMenuItem::menuWithFileImageFramesWithText(Frame* normal, Frame* selected, float scaleX, float scaleY,
                                                            const Callback& callback, std::string_view charMap,
                                                            std::string_view tintedCharMap, std::string_view text,
                                                            Rgb tint, int charWidth, int charHeight, bool animated) {
    auto item = withCallback(callback);
    item->changeImageFramesAndText(normal, selected, scaleX, scaleY, charMap, tintedCharMap, text, tint, charWidth,
                                   charHeight, animated);
    return item;
}

void DefaultBubbleMenuItem::changePictures(Node* normal, Node* selected, float scaleX, float scaleY, bool animated) {
    init(normal, selected, m_selector);
    setScale(scaleX, scaleY);
    m_restingScaleX = scaleX;
    m_restingScaleY = scaleY;
    m_pressAction.reset();
    m_animated = animated;
    // The size of the pulse goes back to normal with each change of pictures. To have the big one,
    // call SetIsBigAnimationNeeded after the change and then ResetAnimation.
    m_bigPulse = false;
    // Cleared before ResetAnimation, since setAnimationEnabled returns at once while this flag is
    // set and the pulse would not start.
    m_pulseStopped = false;
    m_clicks = true;
    ResetAnimation();
}

void DefaultBubbleMenuItem::changeImageFrames(Frame* normal, Frame* selected, float scaleX, float scaleY,
                                              bool animated) {
    changePictures(Sprite::fromFrame(normal), Sprite::fromFrame(selected), scaleX, scaleY, animated);
}

void DefaultBubbleMenuItem::changeFileDoubleImageFrames(Frame* base, Frame* top, Frame* selectedBase, Frame*,
                                                        float scaleX, float scaleY, bool animated) {
    // Numbers left by an earlier changeImageFramesAndText would otherwise stay on top of the new
    // emblem.
    removeChildByTag(kNumberTag);
    removeChildByTag(kTintedNumberTag);
    changePictures(stacked(base, top), stacked(selectedBase, top), scaleX, scaleY, animated);
}

void DefaultBubbleMenuItem::changeImageFramesAndText(Frame* normal, Frame* selected, float scaleX, float scaleY,
                                                     std::string_view charMap, std::string_view tintedCharMap,
                                                     std::string_view text, Rgb tint, int charWidth, int charHeight,
                                                     bool animated) {
    changeImageFrames(normal, selected, scaleX, scaleY, animated);

    const auto replaceNumber = [&](int tag, std::string_view map, Rgb color) {
        removeChildByTag(tag);
        const auto number = CharMapLabel::create(text, map, charWidth, charHeight);
        // The scale follows the item's unscaled width: 100 units give 0.4, and 250 give 1.
        number->setScale(contentSize().width * kNumberScale);
        number->setAnchor(kAnchorCentre);
        number->setPosition(contentSize().centre());
        number->setColor(color);
        addChild(number, 0, tag);
    };
    replaceNumber(kNumberTag, charMap, kWhite);
    replaceNumber(kTintedNumberTag, tintedCharMap, tint);
}

void DefaultBubbleMenuItem::setAnimationEnabled(bool enabled) {
    if (m_pulseStopped) return;
    // Stopped even when enabling, so that repeated calls leave one pulse running and not several.
    // The steps of the new pulse aim at absolute scales, so it may start from whatever scale the
    // old one had reached.
    stopAction(kPulseTag);
    if (!enabled) return;

    const float factor = m_bigPulse ? kBigPulse : kPulse;
    // One breath lasts 2 s. At a resting scale of 0.5 the item swells to 0.535 and returns, or to
    // 0.6 with the big pulse.
    run(forever(sequence(scaleTo(kHalfPulseSeconds, m_restingScaleX * factor, m_restingScaleY * factor),
                         scaleTo(kHalfPulseSeconds, m_restingScaleX, m_restingScaleY))),
        kPulseTag);
}

void DefaultBubbleMenuItem::StopAnimation() {
    stopAction(kPulseTag);
    m_pulseStopped = true;
}

void DefaultBubbleMenuItem::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    m_clicks = enabled;
    // An item that was made without the pulse does not gain one by being enabled.
    if (m_animated) setAnimationEnabled(enabled);
}

void DefaultBubbleMenuItem::selected() {
    // How far the pulse has swollen the item already: 1 at rest, 1.07 at the normal peak. There
    // the growth takes about 0.154 s in place of 0.144, and the settling about 1.17 s in place of
    // 1.25. The resting x scale is a divisor and must not be 0.
    const float swelling = scaleX() / m_restingScaleX;
    m_pressAction = sequence(
        easeOut(scaleTo(kGrowSeconds * swelling, m_restingScaleX * kPressGrowth, m_restingScaleY * kPressGrowth),
                kGrowRate),
        easeOut(scaleTo(kSettleSeconds / swelling, m_restingScaleX, m_restingScaleY), kSettleRate));
    run(*m_pressAction);
}

void DefaultBubbleMenuItem::activate() {
    // `m_clicks` silences only the sound; MenuItem::activate is called either way.
    if (m_clicks) PlaySound(SharedFiles::getInstance()->GetMenuButtonSound());
    MenuItem::activate();
}
