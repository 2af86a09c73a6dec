/*
 * Turns asset names into paths and bytes. A name goes through the aliases, then the search folders
 * in order, then the root, and the answer is kept in one shared state along with each folder's
 * density. Changing the root or the search order drops both kinds of kept answer. `read` builds on
 * `find` and `readPath`, and reports what it cannot get.
 */
#include "engine/core/Files.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;
using Aliases = std::map<std::string, std::string, std::less<>>;

// Lines that start with '#' or have no arrow are skipped, and a later line for the same alias
// replaces an earlier one. Without the file there are no aliases.
Aliases readAliases(const std::string& folder) {
    constexpr std::string_view kArrow = " -> ";
    Aliases aliases;
    std::ifstream file(folder + "/aliases.txt");
    for (std::string line; std::getline(file, line);) {
        const auto arrow = line.find(kArrow);
        if (line.starts_with('#') || arrow == std::string::npos) continue;
        aliases[line.substr(0, arrow)] = line.substr(arrow + kArrow.size());
    }
    return aliases;
}

std::string folderBesideProgram() {
    std::error_code ignored;
    // Goes up two levels from the program, so /opt/game/bin/program leads to a folder under
    // /opt/game/share. If the link cannot be read, the result is a relative path.
    return fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "share" / "zantovi";
}

struct State {
    // Has to stay above `aliases`: members are initialised in the order of declaration, and the
    // aliases are read from this folder.
    std::string root = folderBesideProgram();
    Aliases aliases = readAliases(root);
    std::vector<std::string> searchOrder{"resources-medium", "resources-high"};
    std::set<std::string, std::less<>> reported;
    // What `find` has answered for each name. The assets do not change while the game runs, and a map is built
    // from hundreds of lookups, each of which would otherwise ask the file system once for every folder.
    std::map<std::string, std::optional<std::string>, std::less<>> found;
    std::mutex foundLock;
    // The density of each folder that has been asked about, under the same lock.
    std::map<std::string, float, std::less<>> densities;
};

State& state() {
    // Never deleted, so that code that runs while the program exits can still use it.
    static auto* instance = new State;
    return *instance;
}

bool isFile(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

// Runs while `find` holds `foundLock`, so it must not call `find`, `densityOf` or `forgetFound`,
// which would lock the same mutex again.
std::optional<std::string> lookUp(std::string_view name) {
    // An alias is followed once only: its target is not looked up as an alias in turn.
    if (const auto alias = state().aliases.find(name); alias != state().aliases.end()) name = alias->second;
    for (const std::string& folder : searchOrder()) {
        if (auto path = fmt::format("{}/{}/{}", root(), folder, name); isFile(path)) return path;
    }
    if (auto path = fmt::format("{}/{}", root(), name); isFile(path)) return path;
    return std::nullopt;
}

void forgetFound() {
    const std::scoped_lock lock(state().foundLock);
    state().found.clear();
    state().densities.clear();
}

}  // namespace

void setRoot(const std::string& folder) {
    state().root = folder;
    state().aliases = readAliases(folder);
    forgetFound();
}

const std::string& root() {
    return state().root;
}

void setSearchOrder(std::vector<std::string> folders) {
    state().searchOrder = std::move(folders);
    forgetFound();
}

const std::vector<std::string>& searchOrder() {
    return state().searchOrder;
}

std::optional<std::string> find(std::string_view name) {
    const std::scoped_lock lock(state().foundLock);
    auto& found = state().found;
    if (const auto known = found.find(name); known != found.end()) return known->second;
    // A miss is kept as well, so a name without a file costs one search, not one for each call.
    return found.emplace(name, lookUp(name)).first->second;
}

float densityOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path();
    const std::scoped_lock lock(state().foundLock);
    auto& densities = state().densities;
    if (const auto known = densities.find(folder); known != densities.end()) return known->second;
    float density = 1;
    std::ifstream(folder + "/density.txt") >> density;
    // Without a readable file the density stays 1, while text that is not a number makes it 0.
    // This check turns that and negative numbers into 1.
    return densities[folder] = density > 0 ? density : 1;
}

std::optional<std::string> read(std::string_view name) {
    const auto path = find(name);
    auto bytes = path ? readPath(*path) : std::nullopt;
    // Also reached when the path is known but the file can no longer be opened.
    if (!bytes) reportBad(name, "is missing");
    return bytes;
}

std::optional<std::string> readPath(const std::string& path) {
    const std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    // An empty file gives an empty string, not nothing: only a failure to open counts as missing.
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void reportBad(std::string_view name, std::string_view problem) {
    // The name alone decides, so a second, different problem with the same asset is not logged.
    if (state().reported.emplace(name).second) log::error("asset \"{}\" {}", name, problem);
}

}  // namespace engine::files
