#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Undoes the encodings that requests arrive in. Each function answers nothing for malformed input.
namespace services {

std::optional<std::string> fromBase64(std::string_view text);

// A zlib stream that inflates to at most `limit` bytes.
std::optional<std::string> inflated(std::string_view bytes, std::size_t limit);

// XXTEA over little-endian words, of which the last holds the length of the text. The key has 16 bytes.
std::optional<std::string> deciphered(std::string_view bytes, std::string_view key);

// A whole text that is one decimal integer.
std::optional<int> toInteger(std::string_view text);

// The pieces between the separators, without the empty ones.
std::vector<std::string_view> split(std::string_view text, char separator);

// The decoded fields of a query or a form.
using Fields = std::map<std::string, std::string>;
Fields parseFields(std::string_view text);

// The decoded segments of a request's path, however many slashes part them, and its query.
struct Target {
    std::vector<std::string> path;
    Fields query;
};
Target parseTarget(std::string_view target);

}  // namespace services
