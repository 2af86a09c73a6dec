#include "Classes/foundation/shared/RefusedNote.h"

#include "engine/core/Log.h"

void LogRefusedNote(std::string_view storedKey, std::string_view value) {
    engine::log::warning("The store's {} held {}, which the game never writes: dropped", storedKey, value);
}
