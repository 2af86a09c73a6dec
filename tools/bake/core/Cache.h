#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bake {

// The results of jobs by their keys, shared by all build folders and clones. It only ever saves time: an entry that is
// missing, damaged or cannot be written is simply made again.
class Cache {
public:
    explicit Cache(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // $XDG_CACHE_HOME/zantovi/baked
    static std::filesystem::path usualFolder();

    std::optional<std::vector<std::string>> load(const std::string& key) const;
    void store(const std::string& key, const std::vector<std::string>& files) const;
    // Deletes the entries that nothing has used for a month.
    void prune() const;

private:
    std::filesystem::path m_folder;
};

}  // namespace bake
