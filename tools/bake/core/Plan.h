#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/bake/core/Problems.h"

namespace bake {

namespace fs = std::filesystem;

// The folder below the baked root that holds everything but sounds and fonts. The others with pictures only hold
// them again in another size, and the game falls back on this one for all else.
inline const std::string kResourceFolder = "resources-high/";

// Every picture is baked into each of these folders, with `scale` times the pixels that it asks for each way, so that a
// large or dense display can show it sharp. The folder also says so in a "density.txt" of its own. A whole scale keeps
// a loose picture's size in units the same in every folder.
struct PictureFolder {
    std::string path;
    int scale = 1;
};
inline const std::vector<PictureFolder> kPictureFolders{{"resources-medium/", 1}, {kResourceFolder, 2}};

// One piece of work, which makes one or more files.
struct Job {
    // The file that problems are laid at.
    std::string source;
    // Paths below the baked root.
    std::vector<std::string> outputs;
    // Everything that the result depends on, the digest of the code that makes it included. A job whose recipe and
    // outputs have been seen before is not run again.
    std::string recipe;
    // Gives the bytes of each output, or adds a problem. It runs on any thread, beside other jobs.
    std::function<std::vector<std::string>(Problems&)> make;
    // False for work that is cheaper than a look into the cache.
    bool worthCaching = true;
};

// The jobs of one run. Each kind of source has a planner: a function that reads its files and adds jobs here.
class Plan {
public:
    // With `onlyFile`, the planners see no other source.
    explicit Plan(fs::path assetFolder, fs::path onlyFile = {});

    const fs::path& assetFolder() const { return m_assetFolder; }
    // The sources to bake below a sub-folder of the assets, sorted. An empty extension matches all.
    std::vector<fs::path> sources(const fs::path& folder, std::string_view extension = {}) const;

    // A job that claims another job's output is refused as a problem.
    void add(Job job);
    void add(const Problems& problems);

    const std::vector<Job>& jobs() const { return m_jobs; }
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    fs::path m_assetFolder;
    fs::path m_onlyFile;
    std::vector<Job> m_jobs;
    std::vector<std::string> m_problems;
};

}  // namespace bake
