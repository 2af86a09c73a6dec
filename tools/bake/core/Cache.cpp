/*
 * Keeps the files of each job in one entry named by its key. The digest in front lets `load` treat
 * a cut or altered entry as missing. The entry's file date serves as the time of its last use:
 * `load` renews it and `prune` goes by it.
 */
#include "tools/bake/core/Cache.h"

#include <glib.h>

#include "tools/bake/core/Disk.h"
#include "tools/bake/core/Text.h"

// An entry is a line with the digest of all that follows, then for each file a line with its length, and its bytes.
namespace bake {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::days kKeptUnused{30};

}  // namespace

fs::path Cache::usualFolder() {
    return fs::path(g_get_user_cache_dir()) / "zantovi" / "baked";
}

std::optional<std::vector<std::string>> Cache::load(const std::string& key) const {
    const auto entry = readFile(m_folder / key);
    if (!entry) return std::nullopt;
    std::string_view rest = *entry;
    // takeLine also moves `rest` past the digest, so it has to run before `rest` is digested.
    if (const std::string_view expected = takeLine(rest); digest(rest) != expected) return std::nullopt;

    std::vector<std::string> files;
    while (!rest.empty()) {
        // Lengths rather than separators part the files, so that they may hold any bytes:
        // "3\nabc0\n" gives "abc" and an empty file.
        const auto length = static_cast<size_t>(toNumber(takeLine(rest)).value_or(0));
        rest.remove_prefix(files.emplace_back(rest.substr(0, length)).size());
    }
    std::error_code ignored;
    // Without this, `prune` would delete entries that are still in use.
    fs::last_write_time(m_folder / key, fs::file_time_type::clock::now(), ignored);
    return files;
}

void Cache::store(const std::string& key, const std::vector<std::string>& files) const {
    std::string body;
    for (const std::string& file : files) body += std::to_string(file.size()) + '\n' + file;
    writeFile(m_folder / key, digest(body) + '\n' + body);
}

void Cache::prune() const {
    const auto limit = fs::file_time_type::clock::now() - kKeptUnused;
    std::error_code ignored;
    for (const fs::path& entry : filesBelow(m_folder)) {
        if (fs::last_write_time(entry, ignored) < limit) fs::remove(entry, ignored);
    }
}

}  // namespace bake
