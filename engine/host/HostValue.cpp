/*
 * Builds records and reads values by the kind they hold, without converting: an int 1 read as a
 * boolean gives false.
 */
#include "engine/host/HostValue.h"

namespace engine {
namespace {

// Copies the held T or makes an empty one; for a shared pointer that is null, which `field` tests.
template <class T>
T heldOrEmpty(const auto& variant) {
    const T* held = std::get_if<T>(&variant);
    return held ? *held : T{};
}

}  // namespace

HostValue HostValue::record(Fields fields) {
    HostValue value;
    // Copies of the value share these fields, which are const and so cannot change under one
    // another.
    value.m_value = std::make_shared<const Fields>(std::move(fields));
    return value;
}

bool HostValue::asBool() const {
    return heldOrEmpty<bool>(m_value);
}

int HostValue::asInt() const {
    return heldOrEmpty<int>(m_value);
}

std::string HostValue::asText() const {
    return heldOrEmpty<std::string>(m_value);
}

HostValue HostValue::field(std::string_view name) const {
    if (const auto fields = heldOrEmpty<std::shared_ptr<const Fields>>(m_value)) {
        for (const auto& [fieldName, value] : *fields) {
            // The first of several equal names wins.
            if (fieldName == name) return value;
        }
    }
    return {};
}

std::string HostValue::describe() const {
    if (std::holds_alternative<bool>(m_value)) return asBool() ? "true" : "false";
    if (std::holds_alternative<int>(m_value)) return std::to_string(asInt());
    if (std::holds_alternative<std::string>(m_value)) return '\'' + asText() + '\'';
    // A record's fields are not listed, and a record without fields is still not null.
    return isNull() ? "null" : "{...}";
}

}  // namespace engine
