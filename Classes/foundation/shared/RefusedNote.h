#pragma once

#include <string_view>

// A note in the store that no game writes, such as one edited by hand, is refused where it is read: the game hands out
// nothing for it and drops it, and says so here, once, naming the key as it is stored and the value that it held.
void LogRefusedNote(std::string_view storedKey, std::string_view value);
