#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// An argument or a result of a host method: null, a boolean, an int, a text, or a record of named fields. A byte array
// travels as a text. Asking for another kind than the one held answers false, 0, an empty text or null.
class HostValue {
public:
    using Fields = std::vector<std::pair<std::string, HostValue>>;

    HostValue() = default;
    HostValue(bool value) : m_value(value) {}
    HostValue(int value) : m_value(value) {}
    HostValue(std::string text) : m_value(std::move(text)) {}
    HostValue(std::string_view text) : m_value(std::string(text)) {}
    HostValue(const char* text) : HostValue(text ? HostValue(std::string(text)) : HostValue()) {}
    static HostValue record(Fields fields);

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool asBool() const;
    int asInt() const;
    std::string asText() const;
    HostValue field(std::string_view name) const;

    // The value as it would be written in code, for the log.
    std::string describe() const;

private:
    std::variant<std::monostate, bool, int, std::string, std::shared_ptr<const Fields>> m_value;
};

using HostArguments = std::vector<HostValue>;

}  // namespace engine
