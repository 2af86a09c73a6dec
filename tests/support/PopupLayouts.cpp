#include "tests/support/PopupLayouts.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Files.h"

namespace fs = std::filesystem;

namespace {

// Rows of a table: the table that shows one sets its size, so it is not fitted to the window as a popup is.
const std::set<std::string> kRows{"friend_list_item.json", "level_friends_item.json", "message_item.json"};

}  // namespace

std::vector<std::string> popupLayouts() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(engine::files::root()) / "resources-high")) {
        const std::string name = entry.path().filename();
        if (name.ends_with(".json") && !name.ends_with("_styles.json") && !kRows.contains(name)) names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}
