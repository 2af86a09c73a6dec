#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/host/Host.h"

// A host for tests. While it lives it records every call that the game makes through `engine::host()`.
//
// It starts without methods, which the game takes for an offline device without ads. `answer` adds one with a fixed
// result, and `engine::host().define` one that does anything else. To answer late, or from another thread, add the
// method and call the game's native method when and where you like.
class ScriptedHost {
public:
    struct Call {
        std::string classPath;
        std::string name;
        std::string signature;
        engine::HostArguments arguments;
    };

    ScriptedHost();
    ~ScriptedHost();
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    void answer(const engine::HostMethod& method, engine::HostValue result = {});

    const std::vector<Call>& calls() const { return m_calls; }
    int count(const engine::HostMethod& method) const;
    // The calls so far to one class, or to all, written like "trackScreen('map')". All calls are then forgotten.
    std::vector<std::string> take(std::string_view classPath = {});

private:
    std::vector<Call> m_calls;
};
