/*
 * Turns a scene's name into the steps that the bench runs: open the screen, approach the stretch
 * to be measured, then play it. The steps are functions over the simulation, and an empty problem
 * means that a step succeeded. They build on one another, as the tour goes through the same map
 * opening as the map scene, and the win scene is a level with two steps exchanged. The launch to
 * the map comes before any of them.
 */
#include "tools/dev/bench/Scenes.h"

#include <charconv>

#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/foundation/widgets/LoadingTransition.h"
#include "Classes/levels/LevelCase.h"
#include "Classes/map/LevelsMapLayer.h"
#include "engine/scene/Director.h"
#include "tools/dev/GameState.h"
#include "tools/dev/bot/Bot.h"

using namespace engine;

namespace {

constexpr int kShots = 12;
constexpr int kWinLevel = 7;
// Units a tick: a screen in about a second.
constexpr float kScrollStep = 20;
constexpr float kCurtainSeconds = 0.3f;
constexpr float kTourStaySeconds = 0.5f;

// Serves as the open step of a scene whose later steps open their own screens.
Problem nothing(Simulation&) {
    return std::nullopt;
}

Problem awaitRest(Simulation& game) {
    return game.waitUntil(isAtRest) ? Problem() : "the screen does not come to rest";
}

Problem openMap(Simulation& game) {
    director().replaceScene(LoadingTransition::create(kCurtainSeconds, LevelsMapLayer::createScene({}), false));
    return game.waitUntil([] { return LevelsMapLayer::Live() && !director().isChangingScene(); })
               ? Problem()
               : "the map did not open";
}

BenchScene level(int number) {
    // The progress is the number of levels before this one, so level 7 starts with 6 won.
    return {number - 1, [number](Simulation& game) { return game.openLevel(number); }, awaitRest,
            [](Simulation& game) { return playLevel(game, kShots); }};
}

BenchScene win() {
    BenchScene scene = level(kWinLevel);
    scene.approach = playToTheEnd;
    scene.play = [](Simulation& game) { return playLevel(game); };
    return scene;
}

Problem scrollToTheTop(Simulation& game) {
    LevelsMapLayer& map = *LevelsMapLayer::Live();
    const float top = map.GetLevelButton(LevelCase::kLevelCount)->y();
    // One step a tick: with a top of 100, it looks at 0, 20, 40, 60 and 80.
    for (float y = 0; y < top; y += kScrollStep) {
        map.LookAt(y);
        game.tick();
    }
    return std::nullopt;
}

BenchScene map() {
    const auto goToTheFoot = [](Simulation& game) {
        // A failure to come to rest is answered only after the view has moved. The map must be
        // live by now, which `openMap` has waited for.
        const Problem problem = awaitRest(game);
        LevelsMapLayer::Live()->LookAt(0);
        game.wait(5);
        return problem;
    };
    return {LevelCase::kLevelCount - 1, openMap, goToTheFoot, scrollToTheTop};
}

Problem visit(Simulation& game, int stride) {
    // A stride of 9 visits levels 1, 10, 19 and so on, and a stride of 1 visits them all.
    for (int number = 1; number <= LevelCase::kLevelCount; number += stride) {
        if (const Problem problem = game.openLevel(number)) return problem;
        game.wait(kTourStaySeconds);
        if (const Problem problem = openMap(game)) return problem;
        LevelsMapLayer::Live()->LookAt(LevelsMapLayer::Live()->GetLevelButton(number)->y());
        game.wait(kTourStaySeconds);
    }
    return std::nullopt;
}

BenchScene tour() {
    // A first round loads what is kept for good, such as the attractions' sheets.
    constexpr int kFirstRoundStride = 9;
    return {LevelCase::kLevelCount - 1, nothing, [](Simulation& game) { return visit(game, kFirstRoundStride); },
            [](Simulation& game) { return visit(game, 1); }};
}

}  // namespace

std::optional<BenchScene> findBenchScene(std::string_view name) {
    if (name == "win") return win();
    if (name == "map") return map();
    if (name == "tour") return tour();
    constexpr std::string_view kLevel = "level-";
    if (!name.starts_with(kLevel)) return std::nullopt;
    int number = 0;
    // The whole rest of the name must be read as a number, so "level-7x" is refused. For "level-"
    // alone, or a number too large for an int, `number` stays 0 and fails the range check below.
    const bool isNumber = std::from_chars(name.begin() + kLevel.size(), name.end(), number).ptr == name.end();
    return isNumber && number >= 1 && number <= LevelCase::kLevelCount ? std::optional(level(number)) : std::nullopt;
}

Problem launchToMap(Simulation& game, int progress) {
    game.grantProgress(progress);
    if (const Problem problem = game.launch()) return problem;
    if (!game.waitUntil([] { return sceneName() == "loading" && isAtRest(); }))
        return "the game did not finish starting";
    game.tap(windowSize().centre());
    return game.waitUntil([] { return !director().isChangingScene() && sceneName() != "loading"; })
               ? Problem()
               : "the loading screen stays";
}
