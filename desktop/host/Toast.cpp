/*
 * Drops a notice in from above the screen, holds it long enough to be read, then lifts it out and
 * removes it. makeToast lays the panel out in design units, and showToast scales, places and
 * animates it on the director's overlay.
 */
#include "desktop/host/Toast.h"

#include <algorithm>

#include "Classes/foundation/shared/SharedFiles.h"
#include "engine/actions/Actions.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/StretchedPicture.h"

using namespace engine;

namespace {

constexpr int kToastTag = 1;

// The toast is laid out for a screen of this width and then scaled.
constexpr float kDesignWidth = 720;
constexpr float kWidth = 680;
constexpr float kLeastHeight = 128;
constexpr float kPanelBorder = 52;
constexpr float kIconX = 70;
constexpr float kTextLeft = 122;
constexpr float kPadding = 34;
constexpr float kFontSize = 29;
constexpr Rgb kInk{58, 29, 82};
constexpr float kGapAbove = 20;

constexpr float kArriveSeconds = 0.45f;
constexpr float kLeaveSeconds = 0.3f;
constexpr float kNoticeSeconds = 1.5f;
constexpr float kLettersPerSecond = 22;

Ref<Node> makeToast(const std::string& text) {
    // The width is fixed at 680 - 122 - 34 = 524, and the zero leaves the height to the wrapped
    // text.
    const auto label = Label::create(text, {.font = SharedFiles::getInstance()->GetMenuButtonFont(),
                                            .size = kFontSize,
                                            .fill = kInk,
                                            .box = {kWidth - kTextLeft - kPadding, 0},
                                            .align = Align::Left});
    // A label 40 high needs only 108 and gets the least height of 128; one of 100 makes the panel
    // 168.
    const float height = std::max(kLeastHeight, label->contentSize().height + 2 * kPadding);
    label->setAnchor({0, 0.5f});
    label->setPosition({kTextLeft, height / 2});

    const auto icon = Sprite::create("notice_icon.png");
    icon->setPosition({kIconX, height / 2});

    auto panel = make<StretchedPicture>();
    panel->setFrame(frames().fromFile("notice_panel.png"));
    panel->setStretch({.border = {kPanelBorder, kPanelBorder}});
    panel->setContentSize({kWidth, height});
    panel->addChild(icon);
    panel->addChild(label);
    return panel;
}

}  // namespace

void showToast(const std::string& text) {
    const auto [width, height] = windowSize();
    const auto toast = makeToast(text);
    toast->setScale(std::min(width, height) / kDesignWidth);
    toast->setAnchor({0.5f, 0});
    // Anchored by its lower edge to the top of the screen, so it starts just out of sight.
    toast->setPosition({width / 2, height});

    const Point drop(0, -toast->boundingBox().height - kGapAbove);
    // A text of 44 bytes stays for 1.5 + 2 = 3.5 seconds. Letters that take several bytes lengthen
    // the stay.
    const float readingSeconds = kNoticeSeconds + static_cast<float>(text.size()) / kLettersPerSecond;
    toast->run(sequence(ease(moveBy(kArriveSeconds, drop), Ease::BackOut), delay(readingSeconds),
                        ease(moveBy(kLeaveSeconds, -drop), Ease::BackIn), removeSelf()));

    // The earlier toast goes first, so two never overlap.
    director().overlay().removeChildByTag(kToastTag);
    director().overlay().addChild(toast, 0, kToastTag);
}
