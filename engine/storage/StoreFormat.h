#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The store's file. All numbers are little-endian; a text is its length in 32 bits and then its bytes.
//
//   "KVSTORE", the version (1) in one byte
//   for each value: its key as a text, a kind letter, and the value
//       'b' one byte, 0 or 1      'i' 32 bits      'd' a 64-bit IEEE number      't' a text
//   the CRC-32 of all that came before
namespace engine {

using StoredValue = std::variant<bool, int, double, std::string>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

std::string encodeStore(const StoredValues& values);

// Takes any bytes. Answers nothing unless they are a whole, undamaged file of this version.
std::optional<StoredValues> decodeStore(std::string_view bytes);

}  // namespace engine
