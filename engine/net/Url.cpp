/*
 * Builds form text and classifies addresses with libcurl's escaper and URL parser; each predicate
 * has partOf parse the address afresh, and as a malformed address yields an empty part, it answers
 * false for one.
 */
#include "engine/net/Url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include "engine/core/Handle.h"

namespace engine::url {
namespace {

using CurlText = Handle<char, curl_free>;

// Empty when the address is malformed.
std::string partOf(const std::string& address, CURLUPart part) {
    const Handle<CURLU, curl_url_cleanup> parsed(curl_url());
    char* text = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return {};
    if (curl_url_get(parsed.get(), part, &text, 0) != CURLUE_OK) return {};
    // The string is copied out before the temporary handle frees libcurl's buffer.
    return CurlText(text).get();
}

}  // namespace

std::string encode(std::string_view text) {
    // Given a length of zero, libcurl would measure the text with strlen, and a view need not end
    // in a null.
    if (text.empty()) return {};
    return CurlText(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()))).get();
}

std::string form(std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
    std::string text;
    for (const auto& [name, value] : fields) {
        if (!text.empty()) text += '&';
        text.append(name).append("=").append(encode(value));
    }
    return text;
}

bool isWeb(const std::string& address) {
    return partOf(address, CURLUPART_SCHEME) == "http" || isSecure(address);
}

bool isSecure(const std::string& address) {
    return partOf(address, CURLUPART_SCHEME) == "https";
}

bool isLoopback(const std::string& address) {
    const std::string host = partOf(address, CURLUPART_HOST);
    in_addr numeric{};
    // The top byte alone decides: 0x7F000001 shifted right by 24 bits leaves 127, so the whole 127
    // block counts.
    if (inet_pton(AF_INET, host.c_str(), &numeric) == 1) return ntohl(numeric.s_addr) >> 24 == IN_LOOPBACKNET;
    return host == "localhost" || host == "[::1]";
}

}  // namespace engine::url
