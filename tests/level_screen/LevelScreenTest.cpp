/*
 * Implements the fixture with which the level screen's tests open a level, play it and look at the
 * result. A level described by a test becomes a definition that a derived screen uses in place of
 * a real one; from there the game's own code runs. Actions go in as touches and time passes in
 * ticks, so helpers that act are usually followed by one that waits. The queries search the
 * running scene or the topmost popup.
 */
#include "tests/level_screen/LevelScreenTest.h"

#include <algorithm>
#include <cmath>

#include "Classes/board/BoardGeometry.h"
#include "Classes/board/VezazezNode.h"
#include "Classes/foundation/shared/IPositioner.h"
#include "Classes/levels/LevelTable.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/online/OnlineSettings.h"
#include "Classes/online/SocialHost.h"
#include "engine/armature/Armature.h"
#include "engine/storage/Store.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class Definition : public TableLevel {
public:
    explicit Definition(const MadeUpLevel& level)
        : TableLevel({.shots = level.shots, .stars = level.stars, .fall = 3, .pool = {1, 2, 3}, .grid = level.grid}),
          m_goal(level.goal) {
        // The unlimited setting is applied last and so wins if a test also gives seconds.
        SetTime(level.seconds);
        if (level.seconds > 0) SetLevelMachanism(LevelMachnism::Seconds);
        if (level.unlimited) SetLevelMachanism(LevelMachnism::NoLimit);
    }
    LevelGoal GetLevelGoal() const override { return m_goal; }

private:
    LevelGoal m_goal;
};

class MadeUpScreen : public ArcadeLevelLayer {
public:
    // The description is stored before init runs, and in this constructor's body virtual calls
    // already reach the overrides below. Both are needed for init to build the made-up level.
    explicit MadeUpScreen(const MadeUpLevel& level) : m_madeUp(level) { init(level.powerups); }
    // Ignores the number of bubbles, so a gift is certain or ruled out instead of a matter of
    // chance.
    bool IsRandomGift(int) override { return m_madeUp.gift; }

private:
    std::unique_ptr<RandomLevelInitializer> CreateLevel() override { return std::make_unique<Definition>(m_madeUp); }

    MadeUpLevel m_madeUp;
};

}  // namespace

LevelScreenTest::LevelScreenTest() : LevelScreenTest(windowSize()) {}

// The window gets its size before the ball width is asked for and the caches are filled; keep that
// order, as both may depend on it.
LevelScreenTest::LevelScreenTest(Size window) {
    director().setWindowSize(window);
    SharedMembers::getInstance()->SetBallWidth(IPositioner::getInstance()->GetBallWidth(nullptr));
    WelcomeScreen::PreloadCache();
    LevelsMapLayer::PreloadCache();
    LevelLayer::PreloadCaching();
    ArcadeLevelLayer::PreloadCaching();
    // Stars and scores are stored by zero-based index, so the loop stops short of the tested
    // level, which starts without a record.
    for (int index = 0; index < kLevel - 1; ++index) {
        FBUserDefault::getInstance()->setLevelStars(index, 1);
        FBUserDefault::getInstance()->setLevelScore(index, 3000);
    }
    LevelsFactory::getInstance()->SetCurrentLevel(kLevel);
}

void LevelScreenTest::open(const MadeUpLevel& level) {
    open(Scene::create(make<MadeUpScreen>(level)));
}

// Runs a single tick, so the opening is still under way on return. Use start for a board that is
// ready to play.
void LevelScreenTest::open(const Ref<Scene>& scene) {
    scene->build();
    director().replaceScene(scene);
    tick();
}

void LevelScreenTest::lightTheBombsLantern() {
    start({.grid = R"(
3d - - - - 1 - - - - 2
  - - # # # 1 # # # - -
- - # # # - - - # # -
)"});
    // The shot joins the two bubbles of its colour at {0, 5} and {1, 5}, which makes a group of
    // three.
    shoot(colorAt({0, 5}), placeOf({2, 6}));
    rest();
    ASSERT_TRUE(screen()->IsLanternLit(BoostTypes::Bomb));
    // The lantern takes a moment to come up.
    wait(0.5f);
}

void LevelScreenTest::start(const MadeUpLevel& level) {
    open(level);
    rest();
    // Drops the sounds of the opening, so that a test finds only those it caused.
    takeSounds();
}

void LevelScreenTest::rest() {
    ASSERT_TRUE(waitUntil([] { return screen() && screen()->IsAtRest(); }));
}

void LevelScreenTest::awaitMap() {
    ASSERT_TRUE(waitUntil([] { return director().runningContent<LevelsMapLayer>() != nullptr; }, 60));
    tick();
}

Point LevelScreenTest::placeOf(Cell cell) {
    return screen()->GetVezazezNode()->localToWindow(CellCentre(cell));
}

// Rests first, so that the ball being recoloured is the one that the tap will fire. It does not
// wait for the landing; callers rest or wait for what they expect.
void LevelScreenTest::shoot(int color, Point at) {
    rest();
    screen()->GetMyBall()->SetColor(color);
    screen()->GetMyBall()->updateSprite();
    tap(at);
}

void LevelScreenTest::hitMiddle() {
    // Taking the target's own colour makes the shot a match.
    shoot(colorAt({0, 5}), placeOf({0, 5}));
}

void LevelScreenTest::miss() {
    // The column alternates between 10 and 0, starting with 10. Where the two ends differ in
    // colour, successive misses do not gather into a group.
    shoot(colorAt({0, ++m_misses % 2 * 10}), placeOf({0, 5}));
}

std::string LevelScreenTest::popupName() {
    return BasePopUp::GetTopOpen() ? BasePopUp::GetTopOpen()->GetLayoutFile() : "none";
}

void LevelScreenTest::awaitPopup(std::string_view layout) {
    // A popup that is still sliding does not count yet, so clicks after this meet a widget at its
    // final place.
    ASSERT_TRUE(waitUntil([&] { return popupName() == layout && !BasePopUp::IsAnyMoving(); })) << layout;
}

void LevelScreenTest::clickAtOnce(std::string_view widget) {
    const Node* node = BasePopUp::GetTopOpen()->widget(widget);
    // Both phases are sent without a tick between them or after, so a test can act again before
    // the game moves on.
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        touch(phase, node->localToWindow(node->contentSize().centre()));
    }
}

float LevelScreenTest::purseSwingAfterBuying() {
    constexpr int kTicksToWatch = 60;
    const Node* purse = BasePopUp::GetTopOpen()->widget("purse");
    // Home is noted before the click, since the refusal starts the swing. The purse must be back
    // there when the watching ends.
    const Point home = purse->position();
    clickAtOnce("purchase_button");
    float widest = 0;
    for (int i = 0; i < kTicksToWatch; ++i) {
        tick();
        widest = std::max(widest, std::abs(purse->x() - home.x));
    }
    EXPECT_EQ(purse->position(), home);
    return widest;
}

std::string LevelScreenTest::textOf(std::string_view name) {
    Widget* widget = BasePopUp::GetTopOpen()->widget(name);
    if (const auto* text = dynamic_cast<Text*>(widget)) return text->text();
    // The cast to a reference throws if the widget is neither kind of text, so a wrong name fails
    // the test instead of returning an empty string.
    return dynamic_cast<CharMapText&>(*widget).text();
}

void LevelScreenTest::openPauseMenu() {
    tap(screen()->GetPauseButton());
    wait(0.3f);
    ASSERT_TRUE(screen()->IsMenuOpen());
}

bool LevelScreenTest::controlsAreOn() {
    const bool pause = screen()->GetPauseButton()->isEnabled();
    // The swap button's menu and the pause button have to be switched together. The result also
    // needs a running clock.
    EXPECT_EQ(static_cast<Menu*>(screen()->GetSwapButton()->parent())->isEnabled(), pause);
    return pause && !screen()->IsClockPaused();
}

int LevelScreenTest::stockOf(BoostTypes kind) {
    // Loads a fresh object, so the count is the stored one and not that of a boost in use.
    Boost boost(kind);
    boost.Load();
    return boost.GetCount();
}

void LevelScreenTest::logIn() {
    FBUserDefault::getInstance()->setUser("42");
    store().writeText(FBUserDefault::kLastLoggedUserKey, "42");
    OnlineSettings::get().cipherKey = "0123456789abcdef";
    m_host.answer(host_social::kGetAccessToken, "token");
    m_host.answer(host_activity::kHasInternetConnection, true);
    // The reply names the same user as the two entries above and sets the purse to 7 coins.
    m_server.answer(R"({"fbid": "42", "coins": 7, "is_new": false, "legal": true})");
}

void LevelScreenTest::letServerAnswer() {
    // The request has to finish first; the ticks then let the game take in its answer.
    http().waitUntilIdle();
    tick(2);
}

int LevelScreenTest::countShown(std::string_view picture) {
    return static_cast<int>(find<Sprite>([&](Sprite& sprite) {
                                return sprite.isShown() && sprite.frame() && sprite.frame()->name() == picture;
                            }).size());
}

bool LevelScreenTest::showsNumber(std::string_view digits) {
    // The whole text must match, so a search for 1 does not find 13.
    return !find<CharMapLabel>([&](CharMapLabel& label) { return label.isShown() && label.text() == digits; }).empty();
}

bool LevelScreenTest::isPlaying(std::string_view movement) {
    return !find<Armature>([&](Armature& figure) {
                return figure.isShown() && figure.animation().currentMovement() == movement;
            }).empty();
}
