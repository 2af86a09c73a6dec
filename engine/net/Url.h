#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace engine::url {

// Percent-encodes all but letters, digits and "-._~", so that the text can only ever be one path segment or one value.
std::string encode(std::string_view text);

// "name=value&name=value", with the values encoded.
std::string form(std::initializer_list<std::pair<std::string_view, std::string_view>> fields);

// Whether the text is a well-formed http or https address.
bool isWeb(const std::string& address);
// Whether it is an https address.
bool isSecure(const std::string& address);
// Whether it names this machine.
bool isLoopback(const std::string& address);

}  // namespace engine::url
