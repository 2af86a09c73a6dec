#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

namespace bake {

// What is wrong with one source file. Work goes on after a problem, so that one run shows them all.
class Problems {
public:
    explicit Problems(std::string source) : m_source(std::move(source)) {}

    // `line` is 0 where the problem belongs to the whole file.
    template <class... Args>
    void add(int line, fmt::format_string<Args...> format, Args&&... args) {
        const std::string place = line > 0 ? fmt::format("{}:{}", m_source, line) : m_source;
        m_messages.push_back(fmt::format("{}: {}", place, fmt::format(format, std::forward<Args>(args)...)));
    }

    bool any() const { return !m_messages.empty(); }
    const std::string& source() const { return m_source; }
    const std::vector<std::string>& messages() const { return m_messages; }

private:
    std::string m_source;
    std::vector<std::string> m_messages;
};

}  // namespace bake
