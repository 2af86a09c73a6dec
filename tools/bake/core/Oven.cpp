/*
 * Compares the key of each job with the one noted in the manifest, and runs only the jobs that
 * differ or lack a file. Worker threads take those jobs from a shared list, each result staying in
 * its own task. Only the calling thread touches the manifest, which it writes once before the work
 * and once after it.
 */
#include "tools/bake/core/Oven.h"

#include <atomic>
#include <map>
#include <thread>

#include "tools/bake/core/Disk.h"
#include "tools/bake/core/Text.h"

namespace bake {
namespace {

// The key of the job that wrote each file of the baked folder. It is kept there as lines of "key path".
using Manifest = std::map<std::string, std::string>;
constexpr std::string_view kManifestName = ".manifest";

Manifest readManifest(const fs::path& folder) {
    Manifest manifest;
    for (const std::string& line : split(readFile(folder / kManifestName).value_or(""), "\n")) {
        // A key has no blanks but a path may, so the first one divides them: "ab12 my file.png" is
        // the file "my file.png" with the key "ab12".
        const size_t blank = line.find(' ');
        if (blank != std::string::npos) manifest[line.substr(blank + 1)] = line.substr(0, blank);
    }
    return manifest;
}

bool writeManifest(const fs::path& folder, const Manifest& manifest) {
    std::string text;
    for (const auto& [path, key] : manifest) text += fmt::format("{} {}\n", key, path);
    return writeFile(folder / kManifestName, text);
}

struct Task {
    // Refers to the job inside the plan, which must outlive the task.
    const Job& job;
    std::string key;
    Problems problems{job.source};
    bool wasCached = false;
};

std::string keyOf(const Job& job) {
    std::string names;
    // The line breaks keep the outputs "a" and "b" apart from a single "ab". Since names count,
    // renaming an output gives a new key.
    for (const std::string& output : job.outputs) names += output + '\n';
    return digest(names + digest(job.recipe));
}

bool isUpToDate(const Task& task, const fs::path& folder, const Manifest& manifest) {
    std::error_code ignored;
    for (const std::string& output : task.job.outputs) {
        const auto entry = manifest.find(output);
        // Only existence is checked, not content: a deleted file is made again, an edited one is
        // left.
        if (entry == manifest.end() || entry->second != task.key || !fs::exists(folder / output, ignored)) return false;
    }
    return true;
}

void perform(Task& task, const fs::path& folder, const Cache& cache) {
    const Job& job = task.job;
    auto files = job.worthCaching ? cache.load(task.key) : std::nullopt;
    task.wasCached = files.has_value();
    if (!files) {
        files = job.make(task.problems);
        // Leaves before anything is stored or written, so a faulty result never reaches the cache.
        if (task.problems.any()) return;
        if (job.worthCaching) cache.store(task.key, *files);
    }
    for (size_t i = 0; i < job.outputs.size(); ++i) {
        const fs::path path = folder / job.outputs[i];
        // `make` must give a file for each output, in the same order, as they are matched by
        // position.
        if (!writeFile(path, files->at(i))) task.problems.add(0, "cannot write {}", path.string());
    }
}

void performAll(std::vector<Task>& tasks, const fs::path& folder, const Cache& cache) {
    std::atomic<size_t> next = 0;
    // The count of cores may be reported as 0, hence at least one. The threads are joined when
    // this vector goes, so all tasks are done on return.
    std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& worker : workers) {
        worker = std::jthread([&] {
            // The atomic counter hands out each index once, so no two workers share a task.
            for (size_t i = next++; i < tasks.size(); i = next++) perform(tasks[i], folder, cache);
        });
    }
}

void enter(Manifest& manifest, const Job& job, const std::string& key) {
    for (const std::string& output : job.outputs) manifest[output] = key;
}

}  // namespace

Outcome runPlan(const Plan& plan, const fs::path& folder, const Cache& cache) {
    // Never equal to a digest, so a file entered with it counts as out of date in the next run.
    constexpr const char* kUnfinished = "-";
    Outcome outcome{.problems = plan.problems()};
    const Manifest before = readManifest(folder);
    Manifest after;
    std::vector<Task> tasks;
    for (const Job& job : plan.jobs()) {
        Task task{job, keyOf(job)};
        const bool upToDate = isUpToDate(task, folder, before);
        enter(after, job, upToDate ? task.key : kUnfinished);
        outcome.unchanged += upToDate;
        if (!upToDate) tasks.push_back(std::move(task));
    }

    std::error_code ignored;
    // The plan stands for the whole folder: a file of the last manifest that no job claims is
    // deleted. Files that were never in the manifest stay.
    for (const auto& [path, key] : before) {
        if (!after.contains(path)) fs::remove(folder / path, ignored);
    }
    // Written before the work too, so that an interrupted run leaves no new file under an old key.
    writeManifest(folder, after);
    performAll(tasks, folder, cache);

    // Goes in the order of the plan, so messages do not depend on which thread was faster. A
    // failed task keeps its unfinished mark and is tried again next time.
    for (const Task& task : tasks) {
        for (const std::string& message : task.problems.messages()) outcome.problems.push_back(message);
        if (task.problems.any()) continue;
        enter(after, task.job, task.key);
        ++(task.wasCached ? outcome.fromCache : outcome.made);
    }
    if (!writeManifest(folder, after)) outcome.problems.push_back(folder.string() + ": cannot be written");
    return outcome;
}

}  // namespace bake
