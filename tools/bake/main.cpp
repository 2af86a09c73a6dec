#include <CLI/CLI.hpp>

#include "tools/bake/Planners.h"
#include "tools/bake/Preview.h"
#include "tools/bake/core/Disk.h"
#include "tools/bake/core/Oven.h"

using namespace bake;

namespace {

int report(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) fmt::print(stderr, "{}\n", problem);
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int bakeAll(const fs::path& assetFolder, const fs::path& bakedFolder) {
    Plan plan(assetFolder);
    planEverything(plan);
    const Cache cache(Cache::usualFolder());
    const Outcome outcome = runPlan(plan, bakedFolder, cache);
    if (outcome.made > 0) cache.prune();
    fmt::print("Assets: {} baked, {} from the cache, {} unchanged\n", outcome.made, outcome.fromCache,
               outcome.unchanged);
    return report(outcome.problems);
}

int preview(const fs::path& source, const fs::path& output, const PreviewOptions& options) {
    const fs::path file = fs::canonical(source);
    fs::path assetFolder = file.parent_path();
    while (assetFolder.has_filename() && assetFolder.filename() != "assets") assetFolder = assetFolder.parent_path();
    if (!assetFolder.has_filename()) return report({source.string() + ": is not inside an assets folder"});

    Plan plan(assetFolder, file);
    planEverything(plan);
    if (!writeFile(output, contactSheet(plan, options))) return report({output.string() + ": cannot be written"});
    return report(plan.problems());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Turns the sources in assets/ into the files that the game loads.");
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

    CLI11_PARSE(app, argc, argv);
    return all->parsed() ? bakeAll(source, output) : preview(source, output, options);
}
