/*
 * Drives the map for the tests: it writes the player's records, puts a new map on screen, and
 * turns button names into touches. Results take one path, from win or lose through returnFrom,
 * which stores the records, builds the map behind a curtain and waits until the curtain has gone.
 * After that, rest is the meeting point, as it waits for the map to settle and checks its lock.
 * All of it works on singletons, and map() needs a live map.
 */
#include "tests/map/MapTest.h"

#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/foundation/widgets/LoadingTransition.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

using namespace engine;

// The ball width is set and the caches are filled before show puts the first scene up.
MapTest::MapTest() {
    SharedMembers::getInstance()->SetBallWidth(62);
    WelcomeScreen::PreloadCache();
    LevelsMapLayer::PreloadCache();
    LevelLayer::PreloadCaching();
    ArcadeLevelLayer::PreloadCaching();
    show();
}

void MapTest::grant(int levels) {
    // Records only: a map already on screen learns of them at its next reload. The score of 1000
    // also means that a later win of such a level is no first win.
    for (int index = 0; index < levels; ++index) {
        FBUserDefault::getInstance()->setLevelStars(index, 2);
        FBUserDefault::getInstance()->setLevelScore(index, 1000);
    }
}

void MapTest::goOnline() {
    m_host.answer(host_activity::kHasInternetConnection, true);
}

void MapTest::launch() {
    // Drops the level that an earlier win or lose has chosen, so that the map goes by the records.
    progress().SetCurrentLevel(LevelsFactory::kFollowProgress);
    const auto scene = LevelsMapLayer::createScene(nullptr);
    scene->build();
    director().replaceScene(scene);
    // Runs one tick and does not wait; callers use rest to let the map settle.
    tick();
}

void MapTest::win(int level, int stars) {
    progress().SetCurrentLevel(level);
    const auto definition = progress().GetSelectedLevel();
    // stars must be 1 to 3. The score is exactly the threshold, which returnFrom counts with >=,
    // so the threshold for 2 gives 1 + 1 + 0 = 2 stars.
    const int scores[] = {definition->GetStar1Score(), definition->GetStar2Score(), definition->GetStar3Score()};
    returnFrom(level, true, scores[stars - 1], *definition);
}

void MapTest::lose(int level) {
    progress().SetCurrentLevel(level);
    // The score of 120 reaches the popup but not the records, as returnFrom stores wins alone.
    returnFrom(level, false, 120, *progress().GetSelectedLevel());
}

void MapTest::returnFrom(int level, bool won, int score, LevelInitializer& definition) {
    auto* user = FBUserDefault::getInstance();
    // Must be worked out before the new score is stored, or no win would be a first one.
    const bool firstWin = won && user->getLevelScore(level - 1) < 1;
    if (won) {
        // Overwrites without comparing, so a replay with fewer stars lowers the record.
        user->setLevelScore(level - 1, score);
        user->setLevelStars(level - 1,
                            1 + (score >= definition.GetStar2Score()) + (score >= definition.GetStar3Score()));
    }
    progress().SetCurrentLevel(level);
    const auto scene = LevelsMapLayer::createScene([&](Object* made) {
        static_cast<LevelsMapLayer*>(made)->OnGameEnd(nullptr, won, firstWin, {}, score, won, &definition, 1,
                                                      won ? 0 : 2);
    });
    const auto curtain = LoadingTransition::create(0.3f, scene, false);
    curtain->SetCallback([] { map().EndGamePopupMoveEnded(); });
    director().replaceScene(curtain);
    // The scene's callback holds references to this call's arguments, so the wait also keeps them
    // alive. A failure here leaves only this method, and the test goes on.
    ASSERT_TRUE(waitUntil([&] { return director().runningScene() == scene; }));
}

std::string MapTest::rest() {
    // Live is asked first because map() dereferences it.
    EXPECT_TRUE(waitUntil([] { return LevelsMapLayer::Live() && map().IsAtRest(); }));
    EXPECT_EQ(map().IsLocked(), topPopup() != kNoPopup) << "with popup " << topPopup();
    EXPECT_EQ(scrollView().isTouchEnabled(), !map().IsLocked());
    return topPopup();
}

std::string MapTest::topPopup() {
    const BasePopUp* popup = BasePopUp::GetTopOpen();
    return popup ? popup->GetLayoutFile() : kNoPopup;
}

std::string MapTest::textOf(std::string_view name) {
    // Numbers may be drawn by a class of their own, so that one is tried before Text.
    if (const auto* number = dynamic_cast<CharMapText*>(widget(name))) return number->text();
    return widget<Text>(name)->text();
}

std::string MapTest::choose(std::string_view name) {
    click(name);
    return rest();
}

std::string MapTest::back() {
    press(Key::Back);
    return rest();
}

ScrollView& MapTest::scrollView() {
    // Relies on the scroll view being the map's first child; the cast throws if another node
    // stands there.
    return dynamic_cast<ScrollView&>(*map().children().front());
}

void MapTest::tapButton(const Node* button) {
    // The button may be scrolled out of view, so the map is moved to its height and given time
    // before the touch.
    map().LookAt(button->y());
    wait(0.2f);
    tap(button);
}

void MapTest::tapTopMenu(std::string_view picture) {
    tap(sprites(picture).at(0));
}

std::vector<Sprite*> MapTest::sprites(std::string_view name, Node* below) {
    std::vector<Sprite*> found;
    // The search starts at the children, so the given node itself is never in the result. Parents
    // come before their children.
    for (const auto& child : (below ? below : &map())->children()) {
        auto* sprite = dynamic_cast<Sprite*>(child.get());
        if (sprite && sprite->frame() && sprite->frame()->name().starts_with(name)) found.push_back(sprite);
        for (Sprite* deeper : sprites(name, child)) found.push_back(deeper);
    }
    return found;
}

std::string MapTest::lookOf(int level) {
    auto* button = map().GetLevelButton(level);
    const bool numbered = button->childByTag(DefaultBubbleMenuItem::kNumberTag);
    // Ties the two signs of an open level together: a button has a number exactly if it can be
    // pressed.
    EXPECT_EQ(button->isEnabled(), numbered) << "level " << level;
    return numbered ? "open" : sprites("level_buttons_locked", button).empty() ? "blank" : "locked";
}

bool MapTest::avatarStandsAt(const Node* button) {
    const Point offset = sprites("walking_teddy").at(0)->position() - button->position();
    // The avatar stands beside a button, on either side, and slightly above it: an offset of (-70,
    // 20) passes, while (0, 20) would be on top of it.
    return std::abs(offset.x) > 55 && std::abs(offset.x) < 85 && offset.y > 0 && offset.y < 35;
}

bool MapTest::auraIsOn(const Node* button) {
    const auto auras = sprites("level_burron_aura");
    // More than one aura fails even if one of them is in the right place.
    return auras.size() == 1 && auras[0]->isVisible() && auras[0]->position() == button->position();
}
