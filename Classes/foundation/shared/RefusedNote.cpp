#include "Classes/foundation/shared/RefusedNote.h"

#include "engine/core/Log.h"

namespace {

// A hand may have written a great deal.
constexpr std::size_t kLongestShown = 80;

}  // namespace

void LogRefusedNote(std::string_view storedKey, std::string_view value) {
    const std::string_view shown = value.substr(0, kLongestShown);
    engine::log::warning("The store's {} held {}{}, which the game never writes: dropped", storedKey, shown,
                         shown.size() < value.size() ? "..." : "");
}
