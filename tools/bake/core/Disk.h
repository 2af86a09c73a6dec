#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/core/Problems.h"

namespace bake {

std::optional<std::string> readFile(const std::filesystem::path& path);

// The bytes of the file that `problems` is about; empty, with a problem added, when it cannot be read.
std::string readSource(Problems& problems);

// Makes the folders on the way. A reader sees the old file or the new one, never a part.
bool writeFile(const std::filesystem::path& path, std::string_view bytes);

// Sorted, at any depth, without hidden files. An empty extension matches all.
std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder, std::string_view extension = {});

}  // namespace bake
