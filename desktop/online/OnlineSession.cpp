/*
 * Settles how this run goes online and installs the host's answers for it. `start` works on the
 * shared OnlineSettings: it completes and checks the addresses, then clears them for offline play,
 * or loads the cipher key and, with no address given, starts the services inside this process.
 * Addresses that are empty after that mean no connection. The credential store must be set before
 * SocialLogin is made, whose constructor reads it, and the internet check comes last, when the
 * addresses are final.
 */
#include "desktop/online/OnlineSession.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <pwd.h>
#include <unistd.h>

#include "Classes/foundation/bridges/HostMethods.h"
#include "desktop/online/CredentialStores.h"
#include "desktop/online/SocialLogin.h"
#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "services/Backend.h"
#include "services/Listener.h"
#include "services/Secrets.h"

using namespace engine;

namespace {

// The user's details are parts divided by commas, the full name first: "Guest User,Room 4" gives
// "Guest User". If that is no valid name the system login name is tried, then "Player".
std::string ownName() {
    if (const passwd* user = getpwuid(getuid())) {
        const std::string details = user->pw_gecos ? user->pw_gecos : "";
        for (const std::string& name : {details.substr(0, details.find(',')), std::string(user->pw_name)}) {
            if (services::Accounts::isValidName(name)) return name;
        }
    }
    return "Player";
}

void completeAddresses(OnlineSettings& settings) {
    // A lone address lands in both fields. If both are empty they stay so, which is how `start`
    // knows to run its own services.
    if (settings.graphUrl.empty()) settings.graphUrl = settings.scoreServerUrl;
    if (settings.scoreServerUrl.empty()) settings.scoreServerUrl = settings.graphUrl;
    for (std::string* address : {&settings.scoreServerUrl, &settings.graphUrl}) {
        while (address->ends_with('/')) address->pop_back();
    }
}

// Empty when all is well.
std::string findProblem(const OnlineSettings& settings, const std::string& player) {
    if (!services::Accounts::isValidName(player)) return "--player takes a name of up to 64 plain characters";
    if (settings.graphUrl.empty()) return {};
    if (!url::isWeb(settings.scoreServerUrl) || !url::isWeb(settings.graphUrl)) {
        return "--server and --graph take http or https addresses";
    }
    // Tokens travel to the graph as they are.
    if (!url::isSecure(settings.graphUrl) && !url::isLoopback(settings.graphUrl)) {
        return "a social graph on another machine needs an https address (--graph)";
    }
    return {};
}

// Asks only the kernel, so it never blocks.
bool hasNetworkLink() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return false;
    const Handle<ifaddrs, freeifaddrs> links(first);
    for (const ifaddrs* link = first; link; link = link->ifa_next) {
        const int family = link->ifa_addr ? link->ifa_addr->sa_family : AF_UNSPEC;
        // One comparison asks both that the link is running and that it is not the loopback.
        const bool isUp = (link->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
        if (isUp && (family == AF_INET || family == AF_INET6)) return true;
    }
    return false;
}

// Whether there are servers, and whether they are local, is fixed here and captured by value; only
// the link is looked up at each call. Servers on this machine need no link.
void defineInternetCheck(const OnlineSettings& settings) {
    const bool hasServers = !settings.graphUrl.empty();
    const bool areLocal = url::isLoopback(settings.scoreServerUrl) && url::isLoopback(settings.graphUrl);
    host().define(host_activity::kHasInternetConnection,
                  [=](const HostArguments&) { return hasServers && (areLocal || hasNetworkLink()); });
}

}  // namespace

OnlineSession::OnlineSession() = default;

std::unique_ptr<OnlineSession> OnlineSession::start(const OnlineOptions& options, const std::string& dataFolder,
                                                    TokenHome tokenHome, const ShowNotice& showNotice,
                                                    std::string& problem) {
    // A reference to the shared object, so the changes below reach the game while `options` stays
    // as given.
    OnlineSettings& settings = OnlineSettings::get() = options.settings;
    completeAddresses(settings);
    const std::string player = options.player.empty() ? ownName() : options.player;
    const std::string credentialsFolder = dataFolder + "/credentials";
    problem = findProblem(settings, player);
    // SocialLogin's constructor writes the logins back, so an unreadable file has to stop the
    // start before that, or it would count as empty and could be replaced.
    if (problem.empty()) problem = findUnreadableCredential(credentialsFolder);
    if (!problem.empty()) return nullptr;

    std::unique_ptr<OnlineSession> session(new OnlineSession);
    const std::string servicesFolder = dataFolder + "/services";
    if (options.offline) {
        settings.scoreServerUrl = settings.graphUrl = "";
    } else {
        const auto key = services::loadCipherKey(options.keyFile, servicesFolder, problem);
        if (!key) return nullptr;
        settings.cipherKey = *key;
        if (settings.graphUrl.empty()) session->startServices(servicesFolder, showNotice);
    }

    auto files = makeFileCredentials(credentialsFolder);
    credentials::setStore(tokenHome == TokenHome::Keyring ? makeKeyringCredentials(std::move(files))
                                                          : std::move(files));
    session->m_login = std::make_unique<SocialLogin>(player, showNotice);
    defineInternetCheck(settings);
    return session;
}

void OnlineSession::startServices(const std::string& folder, const ShowNotice& showNotice) {
    using services::Listener;
    OnlineSettings& settings = OnlineSettings::get();
    std::string problem = "no port is free";
    m_backend = services::Backend::open(folder, settings.cipherKey, clock::nowMilliseconds, problem);
    if (m_backend) {
        // As for the services on their own: every connection takes a file, and a crowd would run short of the usual
        // few. The listener bounds its connections by the limit as it stands when it starts.
        services::raiseOpenFileLimit();
        // The handler reaches m_backend through `this`. The session stays at one heap address, and
        // m_listener, declared after m_backend, is destroyed before it.
        m_listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort,
                                     [this](const services::Request& request) { return m_backend->handle(request); });
    }
    if (m_listener) {
        settings.scoreServerUrl = settings.graphUrl = m_listener->url();
    } else {
        // The addresses are still empty here, so the internet check will answer false and the game
        // goes on.
        log::warning("The built-in services did not start: {}", problem);
        showNotice("The online services did not start. You are playing offline.");
    }
}

OnlineSession::~OnlineSession() {
    // Done before any member is destroyed: the reply callback of a login holds a pointer to the
    // SocialLogin.
    http().cancelAll();
}
