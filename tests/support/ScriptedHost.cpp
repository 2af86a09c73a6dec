/*
 * Keeps a list of host calls, filled by an observer, searched by `count` and emptied by `take`.
 */
#include "tests/support/ScriptedHost.h"

#include <algorithm>

using namespace engine;

ScriptedHost::ScriptedHost() {
    host().setObserver([this](const HostMethod& method, const HostArguments& arguments) {
        // The names are copied into strings, so a record does not depend on the method that was
        // passed in.
        m_calls.push_back(
            {std::string(method.classPath), std::string(method.name), std::string(method.signature), arguments});
    });
}

ScriptedHost::~ScriptedHost() {
    host().clear();
}

void ScriptedHost::answer(const HostMethod& method, HostValue result) {
    host().defineConstant(method, std::move(result));
}

int ScriptedHost::count(const HostMethod& method) const {
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& call) {
        // All three parts must match, so overloads of one name are counted apart by their
        // signatures.
        return call.classPath == method.classPath && call.name == method.name && call.signature == method.signature;
    }));
}

std::vector<std::string> ScriptedHost::take(std::string_view classPath) {
    std::vector<std::string> described;
    for (const Call& call : std::exchange(m_calls, {})) {
        // An empty class path lets the calls to every class through.
        if (!classPath.empty() && call.classPath != classPath) continue;
        described.push_back(describeCall({call.classPath, call.name, call.signature}, call.arguments));
    }
    return described;
}
