/*
 * Opens a comic over the scene that is running. Both handlers create a comic scene and leave the
 * rest to `open`, which refuses while the director has no scene or is changing it, and otherwise
 * builds the comic, pushes it and lets one tick's time pass before the script goes on.
 */
#include "Classes/comics/ComicsLayer.h"
#include "Classes/comics/ComicsWorldLayer.h"
#include "Classes/map/LevelsMapLayer.h"
#include "engine/scene/Director.h"
#include "tools/dev/script/Command.h"

using namespace engine;

namespace {

// The intro hands over to the scene that it has interrupted, by way of an empty one that pops itself.
class ReturnScene : public Scene {
public:
    void onEnterFinished() override {
        Scene::onEnterFinished();
        director().popScene();
    }
};

Problem open(Simulation& game, Scene* comic) {
    if (!director().runningScene() || director().isChangingScene()) return "no scene is at rest on the screen";
    comic->build();
    director().pushScene(comic);
    game.wait(kTickSeconds);
    return std::nullopt;
}

Problem openIntro(Simulation& game, Arguments) {
    ComicsLayer::PreloadCache();
    return open(game, ComicsLayer::createScene(make<ReturnScene>()));
}

template <bool UnlockAtEnd>
Problem openWorld(Simulation& game, Arguments arguments) {
    auto* map = director().runningContent<LevelsMapLayer>();
    // Only the form with "unlock" insists on the map. Without it `map` may be null, and goes to
    // createScene like that.
    if (UnlockAtEnd && !map) return "the map is not on the screen";
    const auto comic = ComicsWorldLayer::createScene(wholeNumberOf(arguments[0]), map, UnlockAtEnd);
    return comic ? open(game, comic) : "that world has no comic";
}

}  // namespace

std::vector<Command> comicCommands() {
    return {
        {"comic intro", openIntro},
        {"comic world #N", openWorld<false>},
        {"comic world #N unlock", openWorld<true>},
    };
}
