/*
 * Keeps the host's methods in a map and runs them for the game. The typed calls go through `call`
 * and turn its answer into a plain value, while the other ways of defining wrap what they are
 * given in a `Body` and pass it to `define`. The map and the observer have no lock, so calls and
 * definitions must stay on one thread.
 */
#include "engine/host/Host.h"

#include <fmt/core.h>

namespace engine {
namespace {

// `kOpenUrl` gives "engine/Application.openUrl(Ljava/lang/String;)V"; the signature at the end
// keeps overloads apart.
std::string keyOf(const HostMethod& method) {
    return fmt::format("{}.{}{}", method.classPath, method.name, method.signature);
}

}  // namespace

std::optional<HostValue> Host::call(const HostMethod& method, const HostArguments& arguments) {
    if (m_observer) m_observer(method, arguments);
    const auto found = m_methods.find(keyOf(method));
    if (found == m_methods.end()) return std::nullopt;
    // A copy, so that a method may redefine itself.
    return Body(found->second)(arguments);
}

bool Host::callBool(const HostMethod& method, const HostArguments& arguments) {
    // A missing method becomes a null value here, which reads as false, just as a result of
    // another kind does.
    return call(method, arguments).value_or(HostValue()).asBool();
}

int Host::callInt(const HostMethod& method, const HostArguments& arguments) {
    return call(method, arguments).value_or(HostValue()).asInt();
}

std::string Host::callText(const HostMethod& method, const HostArguments& arguments) {
    return call(method, arguments).value_or(HostValue()).asText();
}

void Host::openUrl(std::string_view url) {
    call(kOpenUrl, {url});
}

void Host::define(const HostMethod& method, Body body) {
    m_methods[keyOf(method)] = std::move(body);
}

void Host::defineVoid(const HostMethod& method, std::function<void(const HostArguments&)> body) {
    define(method, [body = std::move(body)](const HostArguments& arguments) {
        body(arguments);
        // A null result, so that `call` still tells a void method from a missing one.
        return HostValue();
    });
}

void Host::defineConstant(const HostMethod& method, HostValue result) {
    define(method, [result = std::move(result)](const HostArguments&) { return result; });
}

void Host::undefine(const HostMethod& method) {
    m_methods.erase(keyOf(method));
}

void Host::setObserver(Observer observer) {
    m_observer = std::move(observer);
}

Host& host() {
    static auto* instance = new Host;
    return *instance;
}

std::string describeCall(const HostMethod& method, const HostArguments& arguments) {
    std::string list;
    // The arguments "map" and 3 give 'map', 3: the separator is left out only before the first.
    for (const HostValue& argument : arguments) list += (list.empty() ? "" : ", ") + argument.describe();
    return fmt::format("{}({})", method.name, list);
}

}  // namespace engine
