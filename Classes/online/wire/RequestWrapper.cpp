/*
 * Sends one HTTP request and hands its answer to one of two callbacks. Each static entry point
 * builds a wrapper, sets the callback and calls send(), which takes a stored body by URL or goes
 * to the network. Both paths meet in onCompleteRequest, which judges the body, may store it and
 * then calls back. URLs and bodies go through ForLog before they are logged.
 */
#include "Classes/online/wire/RequestWrapper.h"

#include <algorithm>
#include <cctype>

#include "Classes/foundation/json/JsonConverter.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"

using namespace engine;

namespace {

// A full map evicts nothing: new replies are just not stored, and the old ones are still served.
constexpr std::size_t kMaxCachedReplies = 512;
constexpr std::size_t kMaxLoggedSize = 1024;
constexpr std::string_view kMask = "***";
// What stands before a token in a URL or a form, in one of those inside another, and in JSON.
constexpr std::string_view kTokenMarks[] = {"access_token=", "access_token%3D", "access_token\":\"",
                                            "access_token\": \""};

// Without a terminator the token runs to the end of the text. In "access_token=abc&x=1" a start of
// 13 gives "abc".
std::string_view tokenAt(std::string_view text, std::size_t start) {
    return text.substr(start, text.find_first_of("&\"\\ \n", start) - start);
}

// Empty when the text carries none.
std::string_view tokenIn(std::string_view text) {
    const std::size_t mark = text.find(kTokenMarks[0]);
    return mark == std::string_view::npos ? "" : tokenAt(text, mark + kTokenMarks[0].size());
}

}  // namespace

void RequestWrapper::sendRequest(const std::string& url, Callback callback, Cached caching, HttpMethod method,
                                 const std::string& data, Deflated deflated) {
    const auto wrapper = make<RequestWrapper>(url, caching, method, data, deflated);
    // Set before send(), because a stored reply runs the callback inside that call.
    wrapper->m_callback = std::move(callback);
    wrapper->send();
}

void RequestWrapper::sendRequestHandleJson(const std::string& url, JsonCallback callback, Cached caching,
                                           HttpMethod method, const std::string& data, Deflated deflated) {
    const auto wrapper = make<RequestWrapper>(url, caching, method, data, deflated);
    wrapper->m_jsonCallback = std::move(callback);
    wrapper->send();
}

RequestWrapper::RequestWrapper(const std::string& url, Cached caching, HttpMethod method, const std::string& data,
                               Deflated deflated)
    : m_cached(caching == Cached::Yes), m_request{.method = method, .url = url, .body = data} {
    if (data.empty()) return;
    // The flag only picks the label. The body goes out as given, so the caller must have encoded
    // it already.
    m_request.headers.push_back(deflated == Deflated::Yes ? "Content-Encoding: deflate"
                                                          : "Content-Type: application/x-www-form-urlencoded");
}

void RequestWrapper::send() {
    if (const auto stored = cached.find(m_request.url); m_cached && stored != cached.end()) {
        onCompleteRequest(stored->second, true);
    } else {
        // The captured reference keeps the wrapper alive once the static function that made it has
        // returned.
        http().send(m_request,
                    [self = Ref(this)](const HttpResponse& response) { self->onHttpRequestCompleted(response); });
    }
    log::info("Send Http: {}", ForLog(m_request.url));
}

void RequestWrapper::onHttpRequestCompleted(const HttpResponse& response) {
    // Without a server's address the game is offline by choice, which is worth no warning.
    if (!response.problem.empty() && url::isWeb(m_request.url))
        log::warning("No reply from {}: {}", ForLog(m_request.url), response.problem);
    onCompleteRequest(response.body, response.succeeded());
}

void RequestWrapper::onCompleteRequest(const std::string& body, bool transferred) {
    log::info("Received Http: {}", ForLog(body));
    if (m_jsonCallback) {
        const auto dictionary = JsonConverter::sharedConverter()->dictionaryFrom(body);
        // `transferred` has no say in `failed`: it only keeps the body of a bad transfer from
        // being stored.
        const bool failed = !dictionary || dictionary->find("error");
        if (transferred && !failed) Remember(body);
        m_jsonCallback(dictionary.get(), failed);
    } else {
        const bool hasError = !transferred || body.find("error") != std::string::npos;
        // An empty body from a good transfer is no error, but it is not stored either.
        if (!hasError && !body.empty()) Remember(body);
        if (m_callback) m_callback(body, hasError);
    }
}

void RequestWrapper::Remember(const std::string& body) const {
    if (m_cached && cached.size() < kMaxCachedReplies) cached.try_emplace(m_request.url, body);
}

std::string RequestWrapper::ForLog(std::string text) const {
    if (text.find('\0') != std::string::npos) return fmt::format("({} bytes)", text.size());
    // A server may quote the request's token back in any form of words.
    for (const std::string_view token : {tokenIn(m_request.url), tokenIn(m_request.body)}) {
        // An empty search text would match at every position and strew masks through the text.
        if (token.empty()) continue;
        // The bound also ends the loop when nothing is found, as npos is the largest size. Masking
        // comes before the cut, so a token across the limit leaves no first half behind.
        for (auto at = text.find(token); at < kMaxLoggedSize; at = text.find(token, at + kMask.size())) {
            text.replace(at, token.size(), kMask);
        }
    }
    text.resize(std::min(text.size(), kMaxLoggedSize));
    for (const std::string_view mark : kTokenMarks) {
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            at += mark.size();
            // `at` now stands on the mask, which holds no mark, so the next search moves on.
            text.replace(at, tokenAt(text, at).size(), kMask);
        }
    }
    std::ranges::replace_if(
        text, [](unsigned char byte) { return std::iscntrl(byte); }, ' ');
    return text;
}
