#pragma once

#include <functional>
#include <map>
#include <string>

#include "Classes/online/wire/Reply.h"
#include "engine/core/Object.h"
#include "engine/net/Http.h"

// Whether a request is answered from memory once its URL has had a good reply.
enum class Cached { No, Yes };
// Whether a request's body is the score server's Base64 text, labelled "Content-Encoding: deflate" and nothing more, or
// else a form.
enum class Deflated { No, Yes };

// One HTTP exchange of the game. It logs both directions, with access tokens masked, and lives until it has answered.
// The callback runs inside the call when the reply is cached, else in a later frame.
class RequestWrapper : public engine::Object {
public:
    // `hasError` is set for a failed transfer, a status of 400 and above, and any body that holds the text "error".
    using Callback = std::function<void(const std::string& body, bool hasError)>;
    // `failed` is set unless the body is a JSON object without the key "error". The reply lasts as long as the call.
    using JsonCallback = std::function<void(Reply reply, bool failed)>;

    static void sendRequest(const std::string& url, Callback callback, Cached caching = Cached::No,
                            engine::HttpMethod method = engine::HttpMethod::Get, const std::string& data = {},
                            Deflated deflated = Deflated::No);
    static void sendRequestHandleJson(const std::string& url, JsonCallback callback, Cached caching = Cached::No,
                                      engine::HttpMethod method = engine::HttpMethod::Get, const std::string& data = {},
                                      Deflated deflated = Deflated::No);
    // Forgets the replies kept so far, as a new run of the game would.
    static void ForgetCachedReplies() { cached.clear(); }

    RequestWrapper(const std::string& url, Cached caching, engine::HttpMethod method, const std::string& data,
                   Deflated deflated);

private:
    void send();
    void onHttpRequestCompleted(const engine::HttpResponse& response);
    void onCompleteRequest(const std::string& body, bool transferred);
    void Remember(const std::string& body) const;
    std::string ForLog(std::string text) const;

    // Bodies by URL. The first one stored stays for the whole run.
    static inline std::map<std::string, std::string> cached;

    // One of the two is set.
    Callback m_callback;
    JsonCallback m_jsonCallback;
    bool m_cached;
    engine::HttpRequest m_request;
};
