/*
 * Supplies the commands that play a level: shots, automatic play, the level's buttons, timed
 * levels and simulated videos. The handlers ask for the running level each time they need it,
 * because a level can end or give way to another between two lines, or during a command. Shots
 * wait until the screen is at rest, and the longer commands repeat that wait before each shot.
 */
#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "Classes/levels/RandomLevelInitializer.h"
#include "engine/host/Host.h"
#include "engine/scene/Director.h"
#include "tools/dev/GameState.h"
#include "tools/dev/bot/Bot.h"
#include "tools/dev/script/Command.h"

namespace {

using Level = ArcadeLevelLayer;

// Taps the button that `Getter` gives for the arguments `Which`.
template <auto Getter, auto... Which>
Problem tapOnLevel(Simulation& game, Arguments) {
    // `Which` may be empty: "tap swap" calls its getter without arguments, while "tap boost bomb"
    // passes BoostTypes::Bomb.
    const Level* level = runningLevel();
    return level ? tapButton(game, (level->*Getter)(Which...)) : "no level is running";
}

// A shot waits for the cannon, as a player does.
Problem shootWhenReady(Simulation& game, Arguments arguments) {
    return game.waitUntil(isAtRest) ? shoot(game, numberOf(arguments[0])) : "the screen does not come to rest";
}

// Sweeps the cannon to and fro without looking, until the shots have run out.
Problem misplay(Simulation& game, Arguments) {
    // A bound on the shots, so that a level which never ends fails the script instead of hanging
    // it.
    constexpr int kMostTries = 500;
    const auto isOver = [] { return !runningLevel() || runningLevel()->IsOfferUp() || runningLevel()->HasEnded(); };
    for (int tries = 0; tries < kMostTries; ++tries) {
        // The end is part of the condition, so that an offer or a finished level stops the wait
        // even while the screen still moves.
        game.waitUntil([&] { return isOver() || isAtRest(); });
        if (isOver()) return std::nullopt;
        // Gives -60, -23, 14, 51, -32 and so on, within -60 to 59 degrees. As 37 and 120 have no
        // common factor, 120 tries pass before an angle comes again. The result is ignored: a shot
        // that fails just uses up a try.
        shoot(game, tries * 37 % 120 - 60);
    }
    return "the level does not end";
}

Problem playUntilState(Simulation& game, Arguments arguments) {
    // Without this check a misspelt key would never equal the value, and the play would go on for
    // nothing.
    if (!stateValue(arguments[0])) return "there is no such key";
    return playUntil(game, [&] { return stateValue(arguments[0]) == arguments[1]; });
}

// No built-in level has a clock, so this plays a built-in board against one.
class TimedLevelLayer : public ArcadeLevelLayer {
public:
    // Here `m_seconds` is set and virtual calls already reach the override below. From a
    // constructor of the base class they would reach the base's own CreateLevel.
    explicit TimedLevelLayer(int seconds) : m_seconds(seconds) { init({}); }

private:
    std::unique_ptr<RandomLevelInitializer> CreateLevel() override {
        auto level = ArcadeLevelLayer::CreateLevel();
        if (!level) return level;
        level->SetLevelMachanism(LevelMachnism::Seconds);
        level->SetTime(m_seconds);
        return level;
    }

    int m_seconds;
};

Problem openTimedLevel(Simulation& game, Arguments arguments) {
    const int seconds = wholeNumberOf(arguments[1]);
    // The seconds are captured by value, so the maker does not depend on this call's locals. In
    // "level 5 timed 30" the word "timed" is literal and takes no index: the level is argument 0,
    // the seconds argument 1.
    return game.openLevel(wholeNumberOf(arguments[0]),
                          [seconds] { return engine::Scene::create(engine::make<TimedLevelLayer>(seconds)); });
}

// The desktop has no videos. From now on this stand-in shows one at once, and the player watches or skips it.
template <bool Skipped>
Problem offerVideos(Simulation&, Arguments) {
    engine::host().defineConstant(host_video::kCanShow, true);
    engine::host().defineVoid(host_video::kShow, [](const engine::HostArguments& zone) {
        // Reports the end of the video from within the request to show it, so no time passes
        // between the two. The text behind `c_str()` is a temporary that lives only until this
        // call returns.
        Java_velmora_bubble_VideoAds_callBackVideoFinished(nullptr, nullptr, zone[0].asText().c_str(), Skipped);
    });
    return std::nullopt;
}

}  // namespace

std::vector<Command> levelCommands() {
    return {
        {"shoot #DEGREES", shootWhenReady},
        {"autoplay", [](Simulation& game, Arguments) { return playLevel(game); }},
        {"autoplay #SHOTS", [](Simulation& game, Arguments shots) { return playLevel(game, wholeNumberOf(shots[0])); }},
        {"autoplay to the end", [](Simulation& game, Arguments) { return playToTheEnd(game); }},
        {"autoplay until KEY VALUE", playUntilState},
        {"misplay", misplay},
        {"level #N timed #SECONDS", openTimedLevel},
        {"videos watched", offerVideos<false>},
        {"videos skipped", offerVideos<true>},
        {"tap boost bomb", tapOnLevel<&Level::GetBoostButton, BoostTypes::Bomb>},
        {"tap boost fireball", tapOnLevel<&Level::GetBoostButton, BoostTypes::Fireball>},
        {"tap boost sniper", tapOnLevel<&Level::GetBoostButton, BoostTypes::Sniper>},
        {"tap cancel", tapOnLevel<&Level::GetCancelButton>},
        {"tap swap", tapOnLevel<&Level::GetSwapButton>},
        {"tap pause", tapOnLevel<&Level::GetPauseButton>},
        {"tap pause quit", tapOnLevel<&Level::GetPauseItem, Level::PauseItem::Quit>},
        {"tap pause sound", tapOnLevel<&Level::GetPauseItem, Level::PauseItem::Sound>},
        {"tap pause music", tapOnLevel<&Level::GetPauseItem, Level::PauseItem::Music>},
        {"tap pause goal", tapOnLevel<&Level::GetPauseItem, Level::PauseItem::Goal>},
    };
}
