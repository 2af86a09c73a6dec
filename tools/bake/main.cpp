/*
 * Runs one of four commands: a bake of a whole asset folder, or a preview of a single source as a
 * contact sheet, a guide or a strip. The previews share a plan that planFor narrows to the one
 * source, and end in finishPreview, which writes the PNG. Problems are gathered as text along the
 * way, and report turns them into the exit code.
 */
#include <CLI/CLI.hpp>

#include "tools/bake/Planners.h"
#include "tools/bake/Preview.h"
#include "tools/bake/core/Disk.h"
#include "tools/bake/core/Oven.h"
#include "tools/bake/figure/FigurePreview.h"

using namespace bake;

namespace {

// Any problem at all makes the exit code a failure, even when files were written.
int report(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) fmt::print(stderr, "{}\n", problem);
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int bakeAll(const fs::path& assetFolder, const fs::path& bakedFolder) {
    Plan plan(assetFolder);
    planEverything(plan);
    const Cache cache(Cache::usualFolder());
    const Outcome outcome = runPlan(plan, bakedFolder, cache);
    // A run that baked nothing anew skips the pruning.
    if (outcome.made > 0) cache.prune();
    fmt::print("Assets: {} baked, {} from the cache, {} unchanged\n", outcome.made, outcome.fromCache,
               outcome.unchanged);
    return report(outcome.problems);
}

// A plan that sees only the one source.
std::optional<Plan> planFor(const fs::path& source) {
    // The canonical path is absolute and free of links and dots, so climbing from parent to parent
    // goes through the real folders. A missing file would throw here, which the check on the FILE
    // option rules out beforehand.
    const fs::path file = fs::canonical(source);
    fs::path assetFolder = file.parent_path();
    while (assetFolder.has_filename() && assetFolder.filename() != "assets") assetFolder = assetFolder.parent_path();
    // The climb ends at the nearest folder called assets, or at the root, which has no filename.
    // From /work/assets/figures/cat.svg it stops at /work/assets.
    if (assetFolder.has_filename()) return Plan(assetFolder, file);
    report({source.string() + ": is not inside an assets folder"});
    return std::nullopt;
}

int finishPreview(const Plan& plan, const fs::path& output, const std::string& png) {
    // An empty PNG means that nothing could be drawn. Then no file is written, and the plan's
    // problems decide the exit code.
    if (!png.empty() && !writeFile(output, png)) return report({output.string() + ": cannot be written"});
    return report(plan.problems());
}

int preview(Plan& plan, const fs::path& output, const PreviewOptions& options) {
    // The contact sheet reads the plan, so planning has to come first.
    planEverything(plan);
    return finishPreview(plan, output, contactSheet(plan, options));
}

// The guide and the strip differ only in the function passed as the last argument, so both must
// keep the same signature.
int previewFigure(Plan& plan, const fs::path& source, const fs::path& output, const FigurePreviewOptions& options,
                  decltype(figureGuide) show) {
    const auto shared = Drawing::loadShared(plan);
    const ArmatureShelf shelf = loadArmatures(plan);
    Problems problems(source);
    const auto drawing = Drawing::load(*shared, problems);
    // Each step needs the one before it. When loading or cutting fails, an empty preview goes on
    // to the end, so that the problems are still reported.
    const auto figure = drawing ? cutFigure(*drawing, shelf, problems) : std::nullopt;
    const FigurePreview shown = figure ? show(*figure, options, problems) : FigurePreview{};
    fmt::print("{}", shown.text);
    // Showing the figure may add problems too, so they join the plan only after it and before
    // finishPreview reads them.
    plan.add(problems);
    return finishPreview(plan, output, shown.png);
}

}  // namespace

// The options' library throws only for a fault in its table of options, and whatever else escapes is a fault that
// should end the program with its message.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    CLI::App app("Turns the sources in assets/ into the files that the game loads.");
    // Exactly one command is accepted, which is why all of them can share the same source and
    // output variables.
    app.require_subcommand(1);
    std::string source;
    std::string output;

    CLI::App* all = app.add_subcommand("all", "Bake whatever has changed");
    all->add_option("ASSETS", source, "The folder of the sources")->required()->check(CLI::ExistingDirectory);
    all->add_option("OUT", output, "The folder of the baked files")->required();

    PreviewOptions options;
    CLI::App* one = app.add_subcommand("preview", "Draw a labelled contact sheet of what one source bakes to");
    one->add_option("FILE", source, "An SVG file below assets/")->required()->check(CLI::ExistingFile);
    one->add_option("OUT", output, "The PNG file to write")->required();
    one->add_option("--only", options.only, "Show only the pictures whose names hold this text");
    one->add_option("--zoom", options.zoom, "Enlarge or shrink the pictures")->check(CLI::Range(0.05, 8.0));
    one->add_option("--ground", options.ground, "The colour behind the pictures");

    FigurePreviewOptions figure;
    CLI::App* guide = app.add_subcommand("guide", "Print and draw where the images of a figure lie");
    CLI::App* strip = app.add_subcommand("strip", "Draw frames of every movement of a figure");
    for (CLI::App* command : {guide, strip}) {
        command->add_option("FILE", source, "An SVG file in assets/figures/")->required()->check(CLI::ExistingFile);
        command->add_option("OUT", output, "The PNG file to write")->required();
        command->add_option("--ground", figure.ground, "The colour behind the figure");
    }
    guide->add_option("--pose", figure.pose, "A movement and a frame, such as \"Living 12\"");
    strip->add_option("--movement", figure.movement, "Show only this movement");
    strip->add_option("--frames", figure.frames, "How many frames of each movement")->check(CLI::Range(1, 64));
    strip->add_option("--columns", figure.columns, "How many frames in a row")->check(CLI::Range(1, 32));

    // This macro returns from main by itself after a wrong command line or a request for help.
    CLI11_PARSE(app, argc, argv);
    // This comes before planFor because its source is a folder, while the other commands name a
    // file.
    if (all->parsed()) return bakeAll(source, output);
    auto plan = planFor(source);
    if (!plan) return EXIT_FAILURE;
    if (one->parsed()) return preview(*plan, output, options);
    return previewFigure(*plan, source, output, figure, guide->parsed() ? figureGuide : figureStrip);
}
