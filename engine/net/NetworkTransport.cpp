#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Handle.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"

namespace engine {
namespace {

using Easy = Handle<CURL, curl_easy_cleanup>;
using Multi = Handle<CURLM, curl_multi_cleanup>;
using HeaderList = Handle<curl_slist, curl_slist_free_all>;

constexpr long kMaxRedirects = 5;
constexpr int kPollMilliseconds = 1000;

size_t appendToBody(char* bytes, size_t, size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + count > HttpResponse::kMaxBodySize) return CURL_WRITEFUNC_ERROR;
    body.append(bytes, count);
    return count;
}

bool namesContentType(const std::string& line) {
    constexpr std::string_view kName = "content-type:";
    return line.size() >= kName.size() && std::equal(kName.begin(), kName.end(), line.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

HeaderList headersOf(const HttpRequest& request) {
    // An empty line keeps a header of the library's own from being sent: it would ask leave before a long body, and
    // call every body a form.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    if (std::ranges::none_of(request.headers, namesContentType)) list = curl_slist_append(list, "Content-Type:");
    for (const std::string& line : request.headers) list = curl_slist_append(list, line.c_str());
    return HeaderList(list);
}

void setDestination(CURL* easy, const std::string& address) {
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, url::isSecure(address) ? "https" : "http,https");
    // A proxy named in the environment could not reach this machine's own servers, and has no business seeing them.
    if (url::isLoopback(address)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
}

void setMethod(CURL* easy, const HttpRequest& request) {
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    } else if (request.method == HttpMethod::Delete) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
    }
}

CURLcode transfer(CURL* easy, const std::stop_token& stop) {
    const Multi multi(curl_multi_init());
    const std::stop_callback wake(stop, [&multi] { curl_multi_wakeup(multi.get()); });
    curl_multi_add_handle(multi.get(), easy);
    int running = 1;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &running) == CURLM_OK && running) {
        curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
    int messagesLeft = 0;
    const CURLMsg* end = curl_multi_info_read(multi.get(), &messagesLeft);
    const CURLcode result = end ? end->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

// Every request gets a connection of its own: on a reused one the library may quietly send a request twice.
class NetworkTransport : public HttpTransport {
public:
    NetworkTransport() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    HttpResponse perform(const HttpRequest& request, std::stop_token stop) override {
        // The library would guess a scheme and a host for a bare path.
        if (!url::isWeb(request.url)) return {.problem = "Not a web address"};
        HttpResponse response;
        const HeaderList headers = headersOf(request);
        const Easy easy(curl_easy_init());
        setDestination(easy.get(), request.url);
        setMethod(easy.get(), request);
        curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, appendToBody);
        curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &response.body);
        curl_easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT, long{request.connectTimeoutSeconds});
        curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT, long{request.readTimeoutSeconds});
        curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
        // Do not wait for a name look-up that hangs.
        curl_easy_setopt(easy.get(), CURLOPT_QUICK_EXIT, 1L);

        if (const CURLcode result = transfer(easy.get(), stop); result != CURLE_OK) {
            return {.problem = result == CURLE_WRITE_ERROR ? "The reply is too long" : curl_easy_strerror(result)};
        }
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        return response;
    }
};

}  // namespace

std::unique_ptr<HttpTransport> makeNetworkTransport() {
    return std::make_unique<NetworkTransport>();
}

}  // namespace engine
