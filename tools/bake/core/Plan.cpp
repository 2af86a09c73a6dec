/*
 * Collects jobs and problems for one run, and sees to it that no output has two makers.
 */
#include "tools/bake/core/Plan.h"

#include <algorithm>

#include "tools/bake/core/Disk.h"

namespace bake {

Plan::Plan(fs::path assetFolder, fs::path onlyFile)
    : m_assetFolder(std::move(assetFolder)), m_onlyFile(std::move(onlyFile)) {}

std::vector<fs::path> Plan::sources(const fs::path& folder, std::string_view extension) const {
    auto files = filesBelow(m_assetFolder / folder, extension);
    // Paths are compared as they are spelled: with the asset folder "assets", "assets/a.svg" can
    // match but "./assets/a.svg" cannot.
    if (!m_onlyFile.empty()) std::erase_if(files, [&](const fs::path& file) { return file != m_onlyFile; });
    return files;
}

void Plan::add(Job job) {
    for (const Job& other : m_jobs) {
        const auto taken = std::ranges::find_first_of(job.outputs, other.outputs);
        // The job added first keeps the output, and the later one is dropped whole, its other
        // outputs included.
        if (taken == job.outputs.end()) continue;
        m_problems.push_back(fmt::format("{}: \"{}\" is already made by {}", job.source, *taken, other.source));
        return;
    }
    m_jobs.push_back(std::move(job));
}

void Plan::add(const Problems& problems) {
    m_problems.insert(m_problems.end(), problems.messages().begin(), problems.messages().end());
}

}  // namespace bake
