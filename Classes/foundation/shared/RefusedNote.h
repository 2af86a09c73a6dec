#pragma once

#include <optional>
#include <string>
#include <string_view>

// A note in the store that no game writes, such as one edited by hand, is refused where it is read: the game hands out
// nothing for it and drops it, and says so here, once, naming the key as it is stored and the value that it held.
void LogRefusedNote(std::string_view storedKey, std::string_view value);

// Reads of the program's store under keys as they are stored. The game writes each key with one kind of value only, so
// a value of another kind is none that it writes: such a note is refused, dropped from the store, and read as though
// nothing were stored. Nothing stored reads as the fallback. The two kinds of number stand for each other, as long as
// the number is one that the kind read can hold.
namespace notes {

// A whole number that an int holds. A number that is not whole, or beyond an int, is refused too.
std::optional<int> FindInt(std::string_view storedKey);
int ReadInt(std::string_view storedKey, int fallback);
// A finite number. Not a number, and either infinity, are refused too.
double ReadDouble(std::string_view storedKey, double fallback);
bool ReadBool(std::string_view storedKey, bool fallback);
std::string ReadText(std::string_view storedKey, std::string_view fallback = {});

}  // namespace notes
