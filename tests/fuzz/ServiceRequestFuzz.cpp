// Any request to the built-in services, from a client that knows the wire format only roughly. The input is a method
// line, a target line and a body. In them "@TOKEN@" and "@ID@" stand for a logged-in player's access token and id, and
// "@SECRET@" for the token as the score server wants it enciphered. A method of "POST+" posts the body deflated, as the
// game does. Every answer must have a known status, and a JSON answer must parse and be UTF-8.
#include <cJSON.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/online/OnlineSettings.h"
#include "Classes/online/ZivarevEvorir.h"
#include "services/Backend.h"
#include "services/wire/Json.h"
#include "services/wire/Text.h"

namespace {

constexpr const char* kKey = "0123456789abcdef";

struct Player {
    std::string id;
    std::string token;
};

struct World {
    std::unique_ptr<services::Backend> backend;
    Player player;
    Player other;
};

World& world() {
    static World world = [] {
        OnlineSettings::get().cipherKey = kKey;
        World made;
        std::string problem;
        made.backend = services::Backend::open(
            {}, kKey, [] { return 1748779200123; }, problem);
        if (!made.backend) std::abort();
        for (Player* player : {&made.player, &made.other}) {
            const std::string name = player == &made.player ? "Ann" : "Bob";
            const auto reply = services::Json::parse(made.backend->handle({"POST", "//login", "name=" + name}).body);
            const std::optional<std::string> id = reply["id"].text();
            const std::optional<std::string> token = reply["access_token"].text();
            if (!id || !token) std::abort();
            *player = {*id, *token};
        }
        return made;
    }();
    return world;
}

void replaceAll(std::string& text, std::string_view mark, const std::string& by) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
}

std::string takeLine(std::string_view& input) {
    const auto end = input.find('\n');
    const std::string line(input.substr(0, end));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    services::Request request;
    request.method = takeLine(input);
    request.target = takeLine(input);
    request.body = input;
    for (std::string* part : {&request.target, &request.body}) {
        replaceAll(*part, "@SECRET@", ZivarevEvorir::Encrypt(w.player.token));
        replaceAll(*part, "@TOKEN@", w.player.token);
        replaceAll(*part, "@ID@", w.player.id);
        replaceAll(*part, "@FRIEND@", w.other.id);
    }
    if (request.method == "POST+") request = {"POST", request.target, ZivarevEvorir::ZipData(request.body)};

    const services::Response response = w.backend->handle(request);
    switch (response.status) {
        case services::kOk:
        case services::kBadRequest:
        case services::kUnauthorized:
        case services::kNotFound:
        case services::kTooLarge:
        case services::kServerFault: break;
        default: std::abort();
    }
    if (response.contentType == "application/json") {
        const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> json(cJSON_Parse(response.body.c_str()), cJSON_Delete);
        if (!json || !services::isUtf8(response.body)) std::abort();
    }
    return 0;
}
