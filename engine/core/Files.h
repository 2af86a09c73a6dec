#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Finds the baked assets by name. Names are case-sensitive and may hold blanks.
namespace engine::files {

// The folder of the baked assets: "../share/zantovi" beside the running program unless another is set. Its
// "aliases.txt" may give files second names, one "alias -> file" a line.
void setRoot(const std::string& folder);
const std::string& root();

// The sub-folders to look in, best first, before the root itself. Each file falls back on its own.
// Until it is set, the order is that of a screen of the usual size: "resources-medium", then "resources-high".
void setSearchOrder(std::vector<std::string> folders);
const std::vector<std::string>& searchOrder();

// The full path of an asset, or nothing when there is none. The answer is kept until the root or the search order
// changes: files that are added or removed meanwhile go unnoticed.
std::optional<std::string> find(std::string_view name);

// How many pixels a unit the pictures in the folder that holds `path` have: the number in the folder's "density.txt",
// or else 1.
float densityOf(const std::string& path);

// The bytes of an asset. A missing one is reported.
std::optional<std::string> read(std::string_view name);

// The bytes of any file.
std::optional<std::string> readPath(const std::string& path);

// Logs that an asset is missing or damaged, once for each name.
void reportBad(std::string_view name, std::string_view problem);

}  // namespace engine::files
