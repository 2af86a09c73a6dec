/*
 * Keeps one replaceable callback and asks it anew for each call of Get, so a change of level shows
 * without anything being stored here.
 */
#include "Classes/foundation/shared/CurrentLevel.h"

#include "engine/core/Log.h"

namespace current_level {
namespace {

std::function<int()>& given() {
    static auto* source = new std::function<int()>;
    return *source;
}

}  // namespace

void SetSource(std::function<int()> source) {
    given() = std::move(source);
}

int Get() {
    if (!engine::log::check(static_cast<bool>(given()), "nothing tells the current level")) return 0;
    return given()();
}

}  // namespace current_level
