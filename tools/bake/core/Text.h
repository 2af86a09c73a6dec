#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

inline constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trimmed(std::string_view text);

// Takes the first line off the text, and answers it without its line break.
std::string_view takeLine(std::string_view& text);

// The pieces between any of the separators, trimmed, without the empty ones.
std::vector<std::string> split(std::string_view text, std::string_view separators = kBlanks);

// Nothing unless the whole text is a finite number.
std::optional<double> toNumber(std::string_view text);

void replaceAll(std::string& text, std::string_view from, std::string_view to);

std::string toBase64(std::string_view bytes);

// SHA-256, in hexadecimal.
std::string digest(std::string_view bytes);

}  // namespace bake
