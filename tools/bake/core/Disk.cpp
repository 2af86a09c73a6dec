/*
 * Reads, writes and lists whole files for the rest of the baker. Failures come back as an empty
 * optional, false or a shorter list, and only `readSource` turns one into a problem.
 */
#include "tools/bake/core/Disk.h"

#include <glib.h>

#include <algorithm>

namespace bake {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
    char* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return std::nullopt;
    // The length is passed on because the bytes may contain zeros. An empty file gives an empty
    // string, unlike a missing one.
    std::string bytes(contents, length);
    g_free(contents);
    return bytes;
}

std::string readSource(Problems& problems) {
    auto bytes = readFile(problems.source());
    if (!bytes) problems.add(0, "cannot be read");
    return std::move(bytes).value_or("");
}

bool writeFile(const fs::path& path, std::string_view bytes) {
    std::error_code ignored;
    // A failure here needs no check, as the write below then fails too.
    fs::create_directories(path.parent_path(), ignored);
    const auto flags = GFileSetContentsFlags(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_ONLY_EXISTING);
    return g_file_set_contents_full(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), flags, 0666,
                                    nullptr);
}

std::vector<fs::path> filesBelow(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename();
        if (entry.is_regular_file(ignored) && !name.starts_with('.') && name.ends_with(extension)) {
            files.push_back(entry.path());
        }
    }
    // Folders are read in no fixed order, and sorting makes every run see the same one.
    std::ranges::sort(files);
    return files;
}

}  // namespace bake
