#pragma once

#include <string>
#include <string_view>

// Text as the replies carry it: JSON holds only well-formed UTF-8.
namespace services {

// Whether `text` is well-formed UTF-8: every sequence whole, in its shortest form, and neither a surrogate nor beyond
// U+10FFFF.
bool isUtf8(std::string_view text);

// `text` with each ill-formed part replaced by U+FFFD, the replacement character: one for each longest start of a
// well-formed sequence, and one for each byte that starts none.
std::string toUtf8(std::string_view text);

}  // namespace services
