// zantovi-services: the score server and the social graph on their own, for several games to share.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>

#include "services/Backend.h"
#include "services/Listener.h"
#include "services/Secrets.h"
#include "services/wire/Decoding.h"

using namespace services;

namespace {

constexpr int kHighestPort = 65535;

struct Address {
    std::string host;
    int port = 0;
};

std::optional<Address> parseAddress(const std::string& text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    const auto port = toInteger(text.substr(colon + 1));
    if (!port || *port < 0 || *port > kHighestPort) return std::nullopt;
    const bool isBracketed = text.front() == '[' && text[colon - 1] == ']';
    return Address{isBracketed ? text.substr(1, colon - 2) : text.substr(0, colon), *port};
}

// Where the game keeps the data of its built-in services, so that both find the same accounts and the same key.
std::string defaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string base = dataHome && *dataHome ? dataHome : std::string(home ? home : ".") + "/.local/share";
    return base + "/zantovi/services";
}

std::int64_t systemTime() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int fail(const std::string& problem) {
    fmt::print(stderr, "zantovi-services: {}\n", problem);
    return EXIT_FAILURE;
}

int serve(const Address& address, const std::string& folder, const std::string& keyFile) {
    // Blocked before any thread starts, so that they all reach the wait below.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    // Every connection takes a file, and a crowd would run short of the usual few.
    raiseOpenFileLimit();
    std::string problem;
    const auto key = loadCipherKey(keyFile, folder, problem);
    const auto backend = key ? Backend::open(folder, *key, systemTime, problem) : nullptr;
    if (!backend) return fail(problem);
    const auto listener =
        Listener::start(address.host, address.port, [&](const Request& request) { return backend->handle(request); });
    if (!listener) return fail(fmt::format("cannot listen on {}:{}", address.host, address.port));
    listener->giveMemoryBackAfterCrowds();

    fmt::print("Listening on {}\n", listener->url());
    std::fflush(stdout);
    int received = 0;
    sigwait(&endSignals, &received);
    return EXIT_SUCCESS;
}

}  // namespace

// The options' library throws only for a fault in its table of options, and whatever else escapes is a fault that
// should end the program with its message.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    std::string listen = "127.0.0.1:8642";
    std::string folder = defaultFolder();
    std::string keyFile;

    CLI::App app("The score server and the social graph of Zantovi. A stand-in: it has no passwords.");
    app.add_option("--listen", listen, "Where to listen; port 0 takes a free one")
        ->type_name("HOST:PORT")
        ->capture_default_str();
    app.add_option("--data-dir", folder, "Where the accounts and scores are kept")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_option("--key-file", keyFile, "The cipher key, in place of the one made in the data folder")
        ->type_name("FILE")
        ->envname("ZANTOVI_KEY_FILE");
    app.failure_message(
        [](const CLI::App*, const CLI::Error& error) { return fmt::format("zantovi-services: {}\n", error.what()); });
    CLI11_PARSE(app, argc, argv);

    const auto address = parseAddress(listen);
    if (!address) return fail("--listen takes HOST:PORT");
    if (folder.empty()) return fail("--data-dir takes a folder");
    return serve(*address, folder, keyFile);
}
