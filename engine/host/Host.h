#pragma once

#include "engine/host/HostValue.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A static method of the host. Overloads differ in their JNI signature.
struct HostMethod {
    std::string_view classPath;
    std::string_view name;
    std::string_view signature;
};

// The bridge to the program that hosts the game. The host defines its static methods here, and the game looks them up
// at every call. It belongs to the engine's thread; a host answers late through the game's native methods (Native.h).
class Host {
public:
    using Body = std::function<HostValue(const HostArguments&)>;
    using Observer = std::function<void(const HostMethod&, const HostArguments&)>;

    // The game's side. A method that the host lacks is skipped without a message: `call` then answers nothing, which
    // differs from a null result, and the typed forms answer false, 0 and an empty text.
    std::optional<HostValue> call(const HostMethod& method, const HostArguments& arguments = {});
    bool callBool(const HostMethod& method, const HostArguments& arguments = {});
    int callInt(const HostMethod& method, const HostArguments& arguments = {});
    std::string callText(const HostMethod& method, const HostArguments& arguments = {});
    // Asks the host to show a web page, through the method `kOpenUrl`.
    void openUrl(std::string_view url);

    // The host's side. A later definition replaces an earlier one.
    void define(const HostMethod& method, Body body);
    void defineVoid(const HostMethod& method, std::function<void(const HostArguments&)> body);
    // Defines a method that always answers `result`; without one, a method that does nothing.
    void defineConstant(const HostMethod& method, HostValue result = {});
    void undefine(const HostMethod& method);
    // The observer hears of every call before it is made, also of those that find no method.
    void setObserver(Observer observer);
    // Forgets every method and the observer.
    void clear() { *this = {}; }

    static constexpr HostMethod kOpenUrl{"engine/Application", "openUrl", "(Ljava/lang/String;)V"};

private:
    std::map<std::string, Body> m_methods;
    Observer m_observer;
};

Host& host();

// A call as it would be written in code, without its class: "trackScreen('map')".
std::string describeCall(const HostMethod& method, const HostArguments& arguments);

}  // namespace engine
