#include "tools/dev/bench/Bench.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <thread>

#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Offscreen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/StoreFolder.h"
#include "tools/dev/bench/Meter.h"
#include "tools/dev/bench/Scenes.h"

using namespace engine;

namespace {

// Without a graphics card, pixels cost a hundred times as much as all the rest.
constexpr int kPaintEvery = 13;
constexpr int kPaintEveryOnTour = 211;
// The ticks of a measured stretch, with room to spare: the tour takes some 150,000.
constexpr std::size_t kTicksMeasured = 1 << 12;
constexpr std::size_t kTicksMeasuredOnTour = 1 << 18;
constexpr float kSecondsToRest = 1;

double mean(const std::vector<double>& values) {
    return values.empty() ? 0 : std::reduce(values.begin(), values.end()) / static_cast<double>(values.size());
}

double percentile(std::vector<double> values, std::size_t percent) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[(values.size() - 1) * percent / 100];
}

// The median over the frames, which other programs on the machine disturb least.
double frameRatio(const Readings& readings) {
    std::vector<double> ratios(readings.frames.size());
    std::ranges::transform(readings.frames, readings.replays, ratios.begin(), std::divides());
    return percentile(ratios, 50);
}

Problem measure(const std::string& name, const BenchScene& scene, Size size) {
    log::setThreshold(log::Level::Error);
    Simulation game;
    GameOptions options;
    options.online.offline = true;
    options.size = size;
    Problem problem = game.prepare(options, 1);
    if (problem) return problem;
    SdlRenderer* device = offscreenRenderer(windowSize());
    if (!device) return "there is no renderer";
    drawTree(nullptr);
    awaitOffscreenFrame();
    const double emptyWindow = residentMegabytes();

    Meter meter(game, *device, name == "tour" ? kPaintEveryOnTour : kPaintEvery);
    if (Problem failed = launchToMap(game, scene.progress)) return failed;
    meter.take();
    meter.beginPaced();
    if (Problem failed = scene.open(game)) return failed;
    const Change change = meter.endPaced();
    const Readings opening = meter.take();
    if (Problem failed = scene.approach(game)) return failed;
    meter.take();
    meter.makeRoom(name == "tour" ? kTicksMeasuredOnTour : kTicksMeasured);
    heap::awaitGivingBack();
    const double memoryBefore = residentMegabytes();
    if (Problem failed = scene.play(game)) return failed;
    const Readings play = meter.take();
    // What the game gives back once it is at rest, and the driver lets go of only at its next frame; but not the
    // pictures of the next screen, which a change of scene that the play ended in begins to decode at once.
    game.waitUntil([] { return director().isChangingScene(); }, kSecondsToRest);
    heap::awaitGivingBack();
    const double memory = residentMegabytes();
    const Memory held = memoryHeld();
    // The tour's records of every tick take some megabytes, which a player's game does not hold.
    const double records = recordMegabytes(play);

    fmt::print(R"({{"scene":"{}","tick_ms":{:.3f},"tick_p99_ms":{:.3f},"draw_calls":{},"overdraw":{:.2f},)", name,
               mean(play.ticks), percentile(play.ticks, 99), play.drawCalls, play.overdraw);
    fmt::print(R"("frame_ratio":{:.3f},"build_ms":{:.1f},"rss_mb":{:.0f},"rss_growth_mb":{:.0f},)", frameRatio(play),
               percentile(opening.work, 100), memory - emptyWindow - records, memory - memoryBefore);
    fmt::print(R"("heap_mb":{:.0f},"kept_mb":{:.0f},"textures_mb":{:.0f},)", held.heap - records, held.kept,
               held.textures);
    fmt::print(R"("frame_ms":{:.1f},"frame_cpu_ms":{:.1f},"worst_ms":{:.1f},"worst_clock_ms":{:.1f},"tiles":{},)",
               percentile(play.frames, 50), percentile(play.framesCpu, 50), play.worstWork, play.worstWorkClock,
               play.mapTiles);
    if (change.change >= 0) fmt::print(R"("shut_ms":{:.0f},"change_ms":{:.0f},)", change.shut, change.change);
    fmt::print(R"("overdraw_at":"{}","worst_at":"{}"}})"
               "\n",
               play.overdrawAt, play.worstAt);
    return std::nullopt;
}

bool measureApart(const std::string& name, const BenchScene& scene, Size size) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (const Problem problem = measure(name, scene, size)) log::error("{}: {}", name, *problem);
        std::exit(log::errorCount() > 0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

Problem bench(std::vector<std::string> sceneNames, Size size, int slowSyncMilliseconds) {
    if (slowSyncMilliseconds > 0) {
        StoreFolder::setBeforeSync(
            [slowSyncMilliseconds] { std::this_thread::sleep_for(std::chrono::milliseconds(slowSyncMilliseconds)); });
    }
    if (sceneNames.empty()) sceneNames = {"level-42", "level-325", "level-191", "win", "map"};
    for (const std::string& name : sceneNames) {
        const auto scene = findBenchScene(name);
        if (!scene) return "there is no scene " + name;
        if (!measureApart(name, *scene, size)) return name + " could not be measured";
    }
    return std::nullopt;
}
