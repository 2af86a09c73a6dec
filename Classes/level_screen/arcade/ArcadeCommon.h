// What the source files of ArcadeLevelLayer work with.
#pragma once

#include <fmt/core.h>

#include "Classes/board/rules/ArcadeVezazezMode.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "Classes/level_screen/LevelScreenCommon.h"
#include "Classes/levels/RandomLevelInitializer.h"
#include "engine/armature/Armature.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Text.h"

namespace level_screen {

inline constexpr int kCounterZOrder = 2;
// The goal's announcement and the failure stand in front of the counter and the boost row, a lit lantern included.
inline constexpr int kFigureZOrder = 4;
inline constexpr engine::Point kAnchorLeft{0, 0.5f};

// A menu whose items are placed in the screen's coordinates.
inline engine::Menu* AddMenu(engine::Node* screen, int zOrder) {
    engine::Menu* menu = AddTo(screen, engine::Menu::create(), zOrder);
    menu->setPosition({});
    return menu;
}

// A breathing button.
inline DefaultBubbleMenuItem* AddButton(engine::Menu* menu, engine::Sprite* picture, float scale,
                                        std::function<void()> onClick) {
    const auto clicked = [onClick = std::move(onClick)](engine::MenuItem*) { onClick(); };
    DefaultBubbleMenuItem* button =
        AddTo(menu, DefaultBubbleMenuItem::menuWithSprites(picture, picture, scale, scale, clicked, true));
    button->setCascadesOpacity(true);
    return button;
}

// A popup that has no close button and is never opened: its owner moves it.
inline BasePopUp* AddPlacard(engine::Node* screen, std::string_view layout) {
    return AddTo(screen, BasePopUp::CreateVertical(screen, layout, {}, {}, nullptr, false, false, false),
                 BasePopUp::kZOrder);
}

inline void SpinShine(const BasePopUp& popup) {
    popup.widget("boost_shine")->run(engine::forever(engine::rotateBy(1, 20)));
}

// Replaces what an image widget shows by a picture of the widget's height.
inline void ShowFitted(engine::Widget* holder, std::string_view image) {
    holder->renderer()->removeAllChildren();
    holder->renderer()->addChild(SpriteOfHeight(image, holder->contentSize().height), 2);
}

}  // namespace level_screen
