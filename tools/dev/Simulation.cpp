/*
 * Drives the game tick by tick on a simulated clock and a pinned random seed. prepare comes first,
 * then any granted progress, then launch; from there each wait, tap, drag and key press comes down
 * to tick, which lets outstanding work finish around the director's tick so that real delays do
 * not change a run. Failures come back as a sentence in a Problem.
 */
#include "tools/dev/Simulation.h"

#include <filesystem>

#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "desktop/online/OnlineSession.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/Store.h"
#include "services/Backend.h"
#include "tools/dev/GameState.h"

using namespace engine;

namespace {

// Noon on 1 June 2025, UTC.
constexpr std::int64_t kStartTime = 1'748'779'200'000;
constexpr int kTapTicks = 2;
constexpr int kGrantedStars = 2;
constexpr int kGrantedScore = 1000;
constexpr int kLastWorld = 7;

}  // namespace

Simulation::Simulation() : m_game(std::make_unique<Game>()) {}

// The game goes first, so that the folder is not removed from under it. A folder that the caller
// named is left alone, and a failed removal is ignored.
Simulation::~Simulation() {
    m_game.reset();
    std::error_code ignored;
    if (!m_freshFolder.empty()) std::filesystem::remove_all(m_freshFolder, ignored);
}

Problem Simulation::prepare(GameOptions options, long seed) {
    if (options.dataDir.empty()) {
        std::string pattern = std::filesystem::temp_directory_path() / "zantovi-XXXXXX";
        if (!mkdtemp(pattern.data())) return "cannot make a data folder at " + pattern;
        options.dataDir = m_freshFolder = pattern;
    }
    // Set before the game is prepared, so that any time or random number it takes there is
    // repeatable already.
    clock::simulateFrom(kStartTime);
    random::pinSeed(seed);
    return m_game->prepare(options);
}

void Simulation::grantProgress(int levels, bool opensNextWorld) {
    FBUserDefault& progress = *FBUserDefault::getInstance();
    for (int index = 0; index < levels; ++index) {
        progress.setLevelStars(index, kGrantedStars);
        progress.setLevelScore(index, kGrantedScore);
    }
    if (!opensNextWorld) return;
    // The slot holds the world less one, with the world capped at 7: a next level in world 3
    // stores 2, and one past world 7 stores 6.
    progress.setLevelScore(FBUserDefault::kWorldSlot,
                           std::min(LevelsFactory::GetLevelWorld(levels + 1), kLastWorld) - 1);
}

Problem Simulation::addFriend(const std::string& name, int levels, int score) {
    services::Backend* backend = m_game->online().backend();
    if (!backend) return "friends can be added only to the built-in services";
    std::vector<services::LevelResult> results;
    for (int index = 0; index < levels; ++index) {
        results.push_back({index, kGrantedStars, score});
    }
    backend->administer([&](services::Accounts& accounts, services::Ledger& ledger) {
        const std::string id = accounts.enrol(name).id;
        ledger.admit(id);
        ledger.record(id, 0, results);
    });
    return std::nullopt;
}

Problem Simulation::launch() {
    m_launched = true;
    if (!m_game->launch()) return "the game could not start";
    tick();
    return std::nullopt;
}

void Simulation::tick(int count) {
    for (int i = 0; i < count; ++i) {
        if (!m_loaderAlone) textures().awaitBackgroundLoads();
        http().waitUntilIdle();
        if (!m_loaderAlone) store().awaitWrites();
        // A replacement is counted and surrounded by the same waits as the director's own tick.
        m_tick ? m_tick() : director().tick();
        if (!m_loaderAlone) {
            store().awaitWrites();
            credentials::awaitWrites();
        }
        ++m_ticks;
    }
}

void Simulation::wait(float seconds) {
    tick(static_cast<int>(std::lround(seconds * kTicksPerSecond)));
}

bool Simulation::waitUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first tick and again after the last, so one that holds
    // already costs no ticks, and 0 seconds means a single test.
    for (auto left = std::lround(seconds * kTicksPerSecond); !condition(); --left) {
        if (left <= 0) return false;
        tick();
    }
    return true;
}

void Simulation::tap(Point at) {
    director().input().touch(TouchPhase::Began, at);
    tick(kTapTicks);
    director().input().touch(TouchPhase::Ended, at);
    tick();
}

void Simulation::drag(Point from, Point to, int ticks) {
    director().input().touch(TouchPhase::Began, from);
    for (int i = 1; i <= ticks; ++i) {
        tick();
        // The finger rests at `from` for one tick, and the last move lands on `to` itself: over 12
        // ticks, a way of 120 goes by tens.
        director().input().touch(TouchPhase::Moved, from + (to - from) * i / ticks);
    }
    director().input().touch(TouchPhase::Ended, to);
    tick();
}

void Simulation::press(Key key) {
    director().input().key(key);
    tick();
}

void Simulation::goAway(double seconds) {
    m_game->setInBackground(true);
    // The time passes while the game is in the background, and no tick runs meanwhile.
    clock::advance(seconds);
    m_game->setInBackground(false);
}

Problem Simulation::openLevel(int level, const std::function<Ref<Scene>()>& screen) {
    if (level < 1 || level > LevelCase::kLevelCount) return "there is no such level";
    // The loading screen will do only once it is ready; a later screen, such as the map, will do
    // at once.
    const auto startedUp = [] {
        const std::string scene = sceneName();
        return scene == "loading" ? isAtRest() : scene != "splash" && scene != "transition";
    };
    if (!waitUntil(startedUp)) return "the game did not finish starting";
    LevelsFactory::getInstance()->SetCurrentLevel(level);
    LevelsMapLayer::StartCurrentLevel(screen);
    // The wait also ends at once when no change of scene is under way, so the name has to tell
    // whether the level is really there.
    if (!waitUntil([] { return !director().isChangingScene(); }) || sceneName() != "level")
        return "the level did not open";
    return std::nullopt;
}
